#include "cli/CliOptions.h"

#include <charconv>
#include <set>

#include "core/PathHelpers.h"
#include "core/PropertyNames.h"

namespace tarnwick::cli {

const char* const kUsage =
    "Usage: tarnwick-cli [OPTIONS] PATH...\n"
    "Removes lines or text from every file and writes each result as a new file.\n"
    "Input files are never changed. A folder PATH is searched, subfolders too.\n"
    "\n"
    "  -r, --rule RULE       0-8 or its name (default remove-lines-containing):\n"
    "                          0 remove-lines-containing      lines that contain TEXT\n"
    "                          1 remove-lines-not-containing  lines that do not contain TEXT\n"
    "                          2 remove-text                  every occurrence of TEXT\n"
    "                          3 keep-only-text               all but the occurrences of TEXT\n"
    "                          4 remove-line-number           line number N of each file\n"
    "                          5 remove-blank-lines           empty lines\n"
    "                          6 remove-properties            vCard properties named in TEXT,\n"
    "                                                         e.g. \"PHOTO, NOTE, X-*\"\n"
    "                          7 remove-contacts-containing   whole cards that contain TEXT\n"
    "                          8 remove-contacts-not-containing  cards that do not contain TEXT\n"
    "  -t, --text TEXT       the text to look for, letter case ignored (rules 0-3, 6-8)\n"
    "  -n, --row N           the line number for rule 4 (first line is 1)\n"
    "  -o, --output DIR      save results into DIR under the input's own name;\n"
    "                        without it each result goes beside its input as NAME_removed.EXT\n"
    "  -x, --extension EXT   extension of the files taken from folders (default vcf; * = all)\n"
    "      --encoding ENC    utf-8 (default) or windows-1252: how letters are matched\n"
    "      --line-mode MODE  auto (default): a file that begins with BEGIN:VCARD is read\n"
    "                        property by property, folded lines together; physical: every\n"
    "                        file line by line (rules 6-8 always read vCard cards)\n"
    "  -q, --quiet           no progress and no summary\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n"
    "\n"
    "Exit status: 0 every file handled, 1 some file failed, 2 usage error.\n";

namespace {

const std::set<std::string> kValueOptions = {"-r", "--rule",      "-t",         "--text",
                                             "-n", "--row",       "-o",         "--output",
                                             "-x", "--extension", "--encoding", "--line-mode"};

bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto result = std::from_chars(first, last, value);
    return first != last && result.ec == std::errc() && result.ptr == last;
}

}  // namespace

std::optional<CliOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error) {
    CliOptions options;
    options.job.saveMode = SaveMode::SaveBesideOriginal;
    std::optional<std::string> text;
    std::optional<std::string> row;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            options.paths.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        if (argument == "-h" || argument == "--help") {
            options.showHelp = true;
            continue;
        }
        if (argument == "--version") {
            options.showVersion = true;
            continue;
        }
        if (argument == "-q" || argument == "--quiet") {
            options.quiet = true;
            continue;
        }
        // Every other option takes a value.
        if (!inlineValue && i + 1 >= arguments.size()) {
            error = kValueOptions.contains(argument) ? "option " + argument + " needs a value"
                                                     : "unknown option " + argument;
            return std::nullopt;
        }
        const std::string value = inlineValue ? *inlineValue : arguments[++i];
        if (argument == "-r" || argument == "--rule") {
            const auto rule = ruleFromName(value);
            if (!rule) {
                error = "unknown rule '" + value + "'";
                return std::nullopt;
            }
            options.job.rule = *rule;
        } else if (argument == "-t" || argument == "--text") {
            text = value;
        } else if (argument == "-n" || argument == "--row") {
            row = value;
        } else if (argument == "-o" || argument == "--output") {
            options.job.saveMode = SaveMode::SaveToFolder;
            options.job.outputFolder = value;
        } else if (argument == "-x" || argument == "--extension") {
            options.extension = value;
        } else if (argument == "--encoding") {
            const auto encoding = encodingFromName(value);
            if (!encoding) {
                error = "unknown encoding '" + value + "' (utf-8 or windows-1252)";
                return std::nullopt;
            }
            options.job.encoding = *encoding;
        } else if (argument == "--line-mode") {
            const auto lineMode = lineModeFromName(value);
            if (!lineMode) {
                error = "unknown line mode '" + value + "' (auto or physical)";
                return std::nullopt;
            }
            options.job.lineMode = *lineMode;
        } else {
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    if (options.showHelp || options.showVersion) {
        return options;
    }
    if (options.paths.empty()) {
        error = "no PATH given";
        return std::nullopt;
    }
    const RemovalRule rule = options.job.rule;
    if (ruleUsesConditionText(rule)) {
        if (!text || text->empty()) {
            error = "rule " + std::string(kRuleNames[static_cast<int>(rule)]) +
                    " needs a non-empty --text";
            return std::nullopt;
        }
        if (!encodeText(*text, options.job.encoding)) {
            error =
                "the text cannot be written in " + std::string(encodingName(options.job.encoding));
            return std::nullopt;
        }
        options.job.conditionText = *text;
    }
    if (rule == RemovalRule::RemoveProperties) {
        std::optional<PropertyNames::Problem> problem;
        PropertyNames::parse(options.job.conditionText, problem);
        if (problem) {
            error = describe(*problem);
            return std::nullopt;
        }
    }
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
    if (options.job.saveMode == SaveMode::SaveToFolder && !FolderExists(options.job.outputFolder)) {
        error = "output folder '" + options.job.outputFolder + "' does not exist";
        return std::nullopt;
    }
    return options;
}

}  // namespace tarnwick::cli
