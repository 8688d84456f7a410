# fish completion for tarnwick-cli

set -l rules 0 1 2 3 4 5 6 7 8 remove-lines-containing remove-lines-not-containing remove-text \
    keep-only-text remove-line-number remove-blank-lines remove-properties \
    remove-contacts-containing remove-contacts-not-containing

complete -c tarnwick-cli -s r -l rule -x -a "$rules" -d 'The removal rule'
complete -c tarnwick-cli -s t -l text -x -d 'The text to look for'
complete -c tarnwick-cli -s E -l regex -d 'TEXT is a Perl regular expression'
complete -c tarnwick-cli -s s -l match-case -d 'Letter case counts in TEXT'
complete -c tarnwick-cli -s n -l row -x -d 'The line number for rule 4'
complete -c tarnwick-cli -s o -l output -x -a '(__fish_complete_directories)' -d 'Save results into this folder'
complete -c tarnwick-cli -s x -l extension -x -d 'Extension of files taken from folders'
complete -c tarnwick-cli -l encoding -x -a 'utf-8 windows-1252' -d 'How letters are matched'
complete -c tarnwick-cli -l line-mode -x -a 'auto physical' -d 'How files are cut into lines'
complete -c tarnwick-cli -l keep-both -d 'Give a result the next free name instead of replacing a file'
complete -c tarnwick-cli -l dry-run -d 'Write nothing, print what would happen'
complete -c tarnwick-cli -l diff -d 'Write nothing, print a unified diff of each change'
complete -c tarnwick-cli -l files-from -r -F -d 'Also process the paths listed in FILE'
complete -c tarnwick-cli -s 0 -l null -d 'List entries end with NUL'
complete -c tarnwick-cli -s q -l quiet -d 'No progress and no summary'
complete -c tarnwick-cli -s h -l help -d 'Show the help'
complete -c tarnwick-cli -s V -l version -d 'Show the version'
