# SPDX-License-Identifier: MIT
# Bash completion for e7700ctl: its commands, their options, the values of --line (COM1, COM2,
# tcp:, rfc2217:, a device path), of the choice options and of file options, and .DBD files
# for the arguments (any file for apply's settings). The commands and options are read from the
# program itself (e7700ctl --completion-table), so that this file never falls behind it.

# Fills COMPREPLY with the words of $1 (one a line) that begin with $2.
_e7700ctl_offer() {
    local word
    while IFS= read -r word; do
        [[ -n $word && $word == "$2"* ]] && COMPREPLY+=("$word")
    done <<<"$1"
}

# Splits the command line $1 into _e7700ctl_words as the shell will pass it: at blanks outside
# quotes, with the quotes and backslashes taken off ("my sites/x" and my\ sites/x are one word,
# my sites/x). The last word is the one being completed, empty after a blank.
_e7700ctl_split() {
    local line=$1 word="" quote="" c i started=0
    _e7700ctl_words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=""; else word+=$c; fi
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=""
            elif [[ $c == '\' && ${line:i+1:1} == [\"\\\$\`] ]]; then
                word+=${line:i+1:1}
                ((i++))
            else
                word+=$c
            fi
        elif [[ $c == '\' ]]; then
            word+=${line:i+1:1}
            ((i++))
            started=1
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
            started=1
        elif [[ $c == [[:space:]] ]]; then
            ((started)) && _e7700ctl_words+=("$word")
            word=""
            started=0
        else
            word+=$c
            started=1
        fi
    done
    _e7700ctl_words+=("$word")
}

# The paths beginning with $2 that `compgen $1` gives (-f files, -d directories); with $3 "dbd"
# only directories and the files whose name ends in .DBD in any letter case.
_e7700ctl_paths() {
    local path
    while IFS= read -r path; do
        [[ -z $path ]] && continue
        # compgen keeps a leading ~/ as typed; the test must look where it leads.
        local probe=$path
        [[ $probe == "~/"* ]] && probe=$HOME/${probe#"~/"}
        [[ $3 == dbd && ! -d $probe && ${path,,} != *.dbd ]] && continue
        COMPREPLY+=("$path")
    done < <(compgen "$1" -- "$2")
    compopt -o filenames 2>/dev/null
}

# The value of an option whose value text is $1, beginning with $2; $3 holds the table.
_e7700ctl_value() {
    local kind=$1 cur=$2 table=$3
    case $kind in
        LINE)
            if [[ $cur == /* ]]; then
                _e7700ctl_paths -f "$cur"
            else
                _e7700ctl_offer "$(awk '$1 == "line" { print $2 }' <<<"$table")" "$cur"
                # "tcp:" and "rfc2217:" go on with a host; COM1 is complete.
                [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && compopt -o nospace 2>/dev/null
            fi
            ;;
        FILE) _e7700ctl_paths -f "$cur" ;;
        FILE.DBD) _e7700ctl_paths -f "$cur" dbd ;;
        DIR) _e7700ctl_paths -d "$cur" ;;
        *\|*) _e7700ctl_offer "$(tr '|' '\n' <<<"$kind")" "$cur" ;;
    esac
    return 0
}

# The value text of option $2 of command $1 (or of the program) in table $3; none for a flag.
_e7700ctl_value_text() {
    awk -v c="$1" -v o="$2" \
        '$1 == "option" && ($2 == c || $2 == "-") && $3 == o { print $4; exit }' <<<"$3"
}

# The options that may follow command $1 in table $2: its own and the program's (but for
# the program's --help and --version once a command is given).
_e7700ctl_options() {
    awk -v c="$1" '$1 == "option" && ($2 == c || ($2 == "-" && (c == "-" || $3 !~ /^(-h|--help|--version)$/))) { print $3 }' <<<"$2"
}

_e7700ctl() {
    COMPREPLY=()
    local table
    table=$("$1" --completion-table 2>/dev/null) || return 0

    # Words split at blanks only, so that "tcp:host" and "--line=COM1" stay one word; bash's
    # own words break at ':' and '=', which is taken back from the replies at the end.
    local -a _e7700ctl_words
    _e7700ctl_split "${COMP_LINE:0:COMP_POINT}"
    local -a words=("${_e7700ctl_words[@]}")
    local cur=${words[${#words[@]} - 1]}
    local prev=""
    [[ ${#words[@]} -ge 2 ]] && prev=${words[${#words[@]} - 2]}

    # The command: the first word after the program that the table names as one.
    local commands command="-" i
    commands=$(awk '$1 == "command" { print $2 }' <<<"$table")
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        if grep -qxF -- "${words[i]}" <<<"$commands"; then
            command=${words[i]}
            break
        fi
    done

    local kind
    if [[ $cur == --*=* ]]; then
        local option=${cur%%=*}
        kind=$(_e7700ctl_value_text "$command" "$option" "$table")
        [[ -n $kind ]] && _e7700ctl_value "$kind" "${cur#*=}" "$table"
        for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]="$option=${COMPREPLY[i]}"; done
    elif kind=$(_e7700ctl_value_text "$command" "$prev" "$table") && [[ $prev == -* && -n $kind ]]; then
        _e7700ctl_value "$kind" "$cur" "$table"
    elif [[ $cur == -* ]]; then
        _e7700ctl_offer "$(_e7700ctl_options "$command" "$table")" "$cur"
    elif [[ $command == "-" ]]; then
        _e7700ctl_offer "$commands" "$cur"
    elif awk -v c="$command" '$1 == "argument" && $2 == c && $3 == "SETTINGS" { f = 1 } END { exit !f }' <<<"$table"; then
        _e7700ctl_paths -f "$cur"  # apply's settings: any text file
    else
        _e7700ctl_paths -f "$cur" dbd
    fi

    # Bash replaces only the part of the word after its last break character.
    local j
    for ((j = ${#cur} - 1; j >= 0; j--)); do
        if [[ ${cur:j:1} == [:=] && $COMP_WORDBREAKS == *"${cur:j:1}"* ]]; then
            for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=${COMPREPLY[i]#"${cur:0:j+1}"}; done
            break
        fi
    done
    # A word typed out to its break ("tcp:") has nothing left to add, not even a blank.
    for i in "${!COMPREPLY[@]}"; do [[ -z ${COMPREPLY[i]} ]] && unset 'COMPREPLY[i]'; done
    COMPREPLY=("${COMPREPLY[@]}")
    return 0
}

complete -F _e7700ctl e7700ctl
