# bash completion for tarnwick-cli

_tarnwick_cli() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -r | --rule)
            local rules="0 1 2 3 4 5 6 7 8 remove-lines-containing remove-lines-not-containing
                remove-text keep-only-text remove-line-number remove-blank-lines remove-properties
                remove-contacts-containing remove-contacts-not-containing"
            COMPREPLY=($(compgen -W "$rules" -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W 'utf-8 windows-1252' -- "$cur"))
            return
            ;;
        --line-mode)
            COMPREPLY=($(compgen -W 'auto physical' -- "$cur"))
            return
            ;;
        -o | --output)
            _filedir -d
            return
            ;;
        --files-from)
            _filedir
            return
            ;;
        -t | --text | -n | --row | -x | --extension)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        local options="--rule= --text= --row= --output= --extension= --encoding= --line-mode= --keep-both --dry-run
            --diff --regex --match-case --files-from= --null --quiet --help --version
            -r -t -E -s -n -o -x -0 -q -h -V"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir
} &&
    complete -F _tarnwick_cli tarnwick-cli
