/*
 * Turns the arguments of tarnwick-cli into CliOptions with getopt_long. It then checks what getopt
 * cannot: that paths are given, --null with --files-from, a single reader of standard input,
 * --dry-run against --diff, the rule's text and row, and finally validate on the job. Every
 * failure returns nullopt and leaves a one-line message in error; help and version return before
 * these checks. The arguments are copied into an ArgumentVector that getopt_long may permute, and
 * optind and opterr are reset on each call so that parsing can be repeated.
 */
#include "cli/CliOptions.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tarnwick::cli {

// Printed for --help; every option it lists is one of kLongOptions, with the short letters of
// kShortOptions.
const char* const kUsage =
    "Usage: tarnwick-cli [OPTIONS] PATH...\n"
    "Removes lines or text from every file and writes each result as a new file.\n"
    "Input files are never changed. A folder PATH is searched, subfolders too.\n"
    "A PATH of - reads standard input and writes its result to standard output.\n"
    "\n"
    "  -r, --rule RULE        0-8 or its name, from the list of rules below\n"
    "                         (default remove-lines-containing)\n"
    "  -t, --text TEXT        the text to look for (rules 0-3, 6-8), letter case\n"
    "                         ignored\n"
    "  -E, --regex            TEXT is a Perl regular expression, searched in each\n"
    "                         line (for rule 6 it must match a whole property name)\n"
    "  -s, --match-case       letter case counts in TEXT (not in property names)\n"
    "  -n, --row N            the line number for rule 4 (first line is 1)\n"
    "  -o, --output DIR       save results into DIR under the input's own name;\n"
    "                         without it each result goes beside its input as\n"
    "                         NAME_removed.EXT\n"
    "      --keep-both        a result path that already holds a file is not\n"
    "                         replaced; the result takes the next free name,\n"
    "                         NAME_removed.EXT, NAME_removed (2).EXT, ...\n"
    "  -x, --extension EXT    extension of the files taken from folders\n"
    "                         (default vcf; * = all)\n"
    "      --encoding ENC     utf-8 (default) or windows-1252: how letters are\n"
    "                         matched\n"
    "      --line-mode MODE   auto (default): a file that begins with BEGIN:VCARD\n"
    "                         is read property by property, folded lines\n"
    "                         together; physical: every file line by line\n"
    "                         (rules 6-8 always read vCard cards)\n"
    "      --dry-run          read and filter every file, write nothing, and print\n"
    "                         per file how many lines would go and where the\n"
    "                         result would be\n"
    "      --diff             write nothing; print what would change in each file\n"
    "                         as a unified diff (lines without their line ends)\n"
    "      --files-from FILE  also process the paths listed in FILE, one a line\n"
    "                         (- = standard input)\n"
    "  -0, --null             the paths in FILE end with NUL instead (find -print0)\n"
    "  -q, --quiet            no progress and no summary\n"
    "  -h, --help             show this help\n"
    "  -V, --version          show the version\n"
    "\n"
    "Rules:\n"
    "  0 remove-lines-containing         lines that contain TEXT\n"
    "  1 remove-lines-not-containing     lines that do not contain TEXT\n"
    "  2 remove-text                     every occurrence of TEXT\n"
    "  3 keep-only-text                  all but the occurrences of TEXT\n"
    "  4 remove-line-number              line number N of each file\n"
    "  5 remove-blank-lines              empty lines\n"
    "  6 remove-properties               vCard properties named in TEXT,\n"
    "                                    e.g. \"PHOTO, NOTE, X-*\"\n"
    "  7 remove-contacts-containing      whole cards that contain TEXT\n"
    "  8 remove-contacts-not-containing  cards without TEXT\n"
    "\n"
    "The summary goes to standard error.\n"
    "Exit status: 0 every file handled, 1 some file failed, 2 usage error,\n"
    "128+N when stopped by signal N.\n";

namespace {

// Long options without a short form.
enum LongOnly : int { kEncoding = 256, kLineMode, kDryRun, kDiff, kFilesFrom, kKeepBoth };

// The leading ':' makes getopt_long answer ':' rather than '?' for an option that lacks its value.
// A letter followed by ':' takes a value, so r, t, n, o and x take one and E, s, q, h, V and 0 do
// not.
constexpr char kShortOptions[] = ":r:t:n:o:x:EsqhV0";
// Long options with a short form return that letter, and the others return a LongOnly value from
// 256 up, which no character option can equal. The all-null entry ends the table for getopt_long
// and for candidates.
const option kLongOptions[] = {
    {"rule", required_argument, nullptr, 'r'},
    {"text", required_argument, nullptr, 't'},
    {"regex", no_argument, nullptr, 'E'},
    {"match-case", no_argument, nullptr, 's'},
    {"row", required_argument, nullptr, 'n'},
    {"output", required_argument, nullptr, 'o'},
    {"keep-both", no_argument, nullptr, kKeepBoth},
    {"extension", required_argument, nullptr, 'x'},
    {"encoding", required_argument, nullptr, kEncoding},
    {"line-mode", required_argument, nullptr, kLineMode},
    {"dry-run", no_argument, nullptr, kDryRun},
    {"diff", no_argument, nullptr, kDiff},
    {"files-from", required_argument, nullptr, kFilesFrom},
    {"null", no_argument, nullptr, '0'},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Accepts one optional '+', which from_chars does not, then demands that the number fill the whole
// text and fit in int64. "+12" gives 12 and "-3" gives -3, while "", "+", "12x" and
// "99999999999999999999" are refused.
bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto result = std::from_chars(first, last, value);
    return first != last && result.ec == std::errc() && result.ptr == last;
}

// The option as the user wrote it, for messages: "--name" without any "=value", or "-c".
std::string writtenOption(const char* argument, int shortOption) {
    // For a short option the letter comes from getopt, because the argument may be a cluster such
    // as "-qn" whose text alone does not show which letter failed.
    const std::string_view text(argument);
    if (text.starts_with("--")) {
        return std::string(text.substr(0, text.find('=')));
    }
    return std::string("-") + static_cast<char>(shortOption);
}

// The long options that `written` ("--na") abbreviates, in the table's order. getopt_long tells
// an ambiguous abbreviation from an unknown name only in a message, and its messages are off.
std::vector<std::string_view> candidates(std::string_view written) {
    // written must start with "--": "--d" matches dry-run and diff, and "--e" matches extension
    // and encoding.
    const std::string_view prefix = written.substr(2);
    std::vector<std::string_view> names;
    for (const option* entry = kLongOptions; entry->name != nullptr; ++entry) {
        if (std::string_view(entry->name).starts_with(prefix)) {
            names.emplace_back(entry->name);
        }
    }
    return names;
}

std::string unknownLongOption(const std::string& written) {
    const std::vector<std::string_view> names = candidates(written);
    // Zero matches, or a single one (which is not ambiguous), give the general message.
    if (names.size() < 2) {
        return "unknown or ambiguous option " + written;
    }
    std::string message = "option " + written + " is ambiguous; possibilities:";
    for (const std::string_view name : names) {
        message += " --" + std::string(name);
    }
    return message;
}

// getopt_long keeps its place in globals and may reorder the array it is given.
class ArgumentVector {
public:
    // The program name goes first because getopt_long starts reading at index 1. The pointers are
    // taken only after every string is in place, so growing m_storage cannot move a buffer they
    // point into.
    explicit ArgumentVector(const std::vector<std::string>& arguments) {
        m_storage.push_back("tarnwick-cli");
        m_storage.insert(m_storage.end(), arguments.begin(), arguments.end());
        for (std::string& argument : m_storage) {
            m_pointers.push_back(argument.data());
        }
        // argv[argc] must be null, as in main's own array.
        m_pointers.push_back(nullptr);
    }
    int count() const { return static_cast<int>(m_storage.size()); }
    // getopt_long may reorder these pointers but never the strings, so the positional arguments
    // are read through data() after parsing.
    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_storage;
    std::vector<char*> m_pointers;
};

// What is wrong with a job, in the command line's own words where it has them.
std::string wording(const JobProblem& problem, const RemovalJob& job) {
    // Two kinds get the command line's own option and encoding names; the remaining kinds take the
    // shared wording of describe.
    switch (problem.kind) {
        case JobProblem::Kind::NoText:
            // kRuleNames is indexed by the rule's numeric value.
            return "rule " + std::string(kRuleNames[static_cast<std::size_t>(job.rule)]) +
                   " needs a non-empty --text";
        case JobProblem::Kind::TextNotWritable:
            return "the text cannot be written in " + std::string(encodingName(job.encoding));
        case JobProblem::Kind::NoOutputFolder:
        case JobProblem::Kind::InvalidPattern:
        case JobProblem::Kind::InvalidNames:
            break;
    }
    return describe(problem, job);
}

}  // namespace

std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error) {
    CliOptions options;
    // Without -o each result goes beside its input; -o switches to SaveToFolder.
    options.job.saveMode = SaveMode::SaveBesideOriginal;
    // Text and row are held until the rule is known, since the options may come in any order, such
    // as -t before -r.
    std::optional<std::string> text;
    std::optional<std::string> row;

    ArgumentVector argv(arguments);
    optind = 0;  // GNU: start afresh, even after an earlier parse
    // getopt_long then prints nothing itself; every message is composed below.
    opterr = 0;
    int option = 0;
    while ((option = getopt_long(argv.count(), argv.data(), kShortOptions, kLongOptions,
                                 nullptr)) != -1) {
        // optarg is null for an option without a value, which becomes an empty string here.
        const std::string value = optarg ? optarg : "";
        // An option given twice keeps its last value; an unknown rule, encoding or line mode stops
        // the parse at once.
        switch (option) {
            case 'r': {
                const auto rule = ruleFromName(value);
                if (!rule) {
                    error = "unknown rule '" + value + "'";
                    return std::nullopt;
                }
                options.job.rule = *rule;
                break;
            }
            case 't':
                text = value;
                break;
            case 'n':
                row = value;
                break;
            case 'E':
                options.job.regularExpression = true;
                break;
            case 's':
                options.job.matchCase = true;
                break;
            case 'o':
                options.job.saveMode = SaveMode::SaveToFolder;
                // -o with an empty value still selects SaveToFolder and leaves the empty folder
                // for validate to judge.
                options.job.outputFolder = value;
                break;
            case 'x':
                options.extension = value;
                break;
            case kEncoding: {
                const auto encoding = encodingFromName(value);
                if (!encoding) {
                    error = "unknown encoding '" + value + "' (utf-8 or windows-1252)";
                    return std::nullopt;
                }
                options.job.encoding = *encoding;
                break;
            }
            case kLineMode: {
                const auto lineMode = lineModeFromName(value);
                if (!lineMode) {
                    error = "unknown line mode '" + value + "' (auto or physical)";
                    return std::nullopt;
                }
                options.job.lineMode = *lineMode;
                break;
            }
            case kKeepBoth:
                options.job.keepExisting = true;
                break;
            case kDryRun:
                options.dryRun = true;
                break;
            case kDiff:
                options.diff = true;
                break;
            case kFilesFrom:
                options.filesFrom = value;
                break;
            case '0':
                options.nullSeparated = true;
                break;
            case 'q':
                options.quiet = true;
                break;
            case 'h':
                options.showHelp = true;
                break;
            case 'V':
                options.showVersion = true;
                break;
            case ':':
                // After a missing value optind is already past the option, so argv[optind - 1] is
                // the option as written, such as "--row" at the end of the line.
                error =
                    "option " + writtenOption(argv.data()[optind - 1], optopt) + " needs a value";
                return std::nullopt;
            default: {
                const std::string written = argv.data()[optind - 1];
                // optopt is non-zero both for a long option given a value it does not take
                // ("--quiet=1") and for an unknown letter. It is zero for an unknown or ambiguous
                // long name.
                if (optopt != 0 && written.starts_with("--")) {
                    error = "option " + writtenOption(written.c_str(), optopt) + " takes no value";
                } else if (optopt != 0) {
                    error = std::string("unknown option -") + static_cast<char>(optopt);
                } else {
                    error = unknownLongOption(writtenOption(written.c_str(), 0));
                }
                return std::nullopt;
            }
        }
    }
    // GNU getopt_long moves the positional arguments to the end, so all of them, in their given
    // order, start at optind; this includes those after "--".
    for (int i = optind; i < argv.count(); ++i) {
        options.paths.emplace_back(argv.data()[i]);
    }

    // Help and version skip every check below, so "tarnwick-cli -h" needs no PATH.
    if (options.showHelp || options.showVersion) {
        return options;
    }
    if (options.paths.empty() && !options.filesFrom) {
        error = "no PATH given";
        return std::nullopt;
    }
    if (options.nullSeparated && !options.filesFrom) {
        error = "option --null needs --files-from";
        return std::nullopt;
    }
    const auto readsStandardInput = [](const std::string& path) {
        return path == kStandardStreams;
    };
    // Each path equal to kStandardStreams counts once, and a --files-from equal to it counts once
    // more; two or more readers are refused.
    if (std::count_if(options.paths.begin(), options.paths.end(), readsStandardInput) +
            (options.filesFrom == kStandardStreams ? 1 : 0) >
        1) {
        error = "standard input (-) can be read only once";
        return std::nullopt;
    }
    if (options.dryRun && options.diff) {
        error = "options --dry-run and --diff cannot be used together";
        return std::nullopt;
    }
    const RemovalRule rule = options.job.rule;
    // Rules without condition text ignore --text. For the others, an absent --text becomes an
    // empty text, which is left to validate.
    if (ruleUsesConditionText(rule)) {
        options.job.conditionText = text.value_or(std::string());
    }
    // --row is read only for remove-line-number; for any other rule it is ignored, even when it is
    // not a number.
    if (rule == RemovalRule::RemoveLineNumber) {
        if (!row) {
            error = "rule remove-line-number needs --row";
            return std::nullopt;
        }
        if (!parseWholeNumber(*row, options.job.rowNumber)) {
            error = "--row needs a whole number, not '" + *row + "'";
            return std::nullopt;
        }
    }
    // Runs last, so its problems are reported only once every option-level check has passed.
    if (const auto problem = validate(options.job)) {
        error = wording(*problem, options.job);
        return std::nullopt;
    }
    return options;
}

}  // namespace tarnwick::cli
