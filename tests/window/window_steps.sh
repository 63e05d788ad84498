# Steps shared by the window tests that wait for what the window shows, sourced by them.

# "r g b" of one pixel of the window `$1` at `$2` ("x,y").
window_pixel() {
    import -window "$1" png:- 2>/dev/null |
        convert png:- -format "%[fx:int(255*p{$2}.r)] %[fx:int(255*p{$2}.g)] %[fx:int(255*p{$2}.b)]" info:
}

# Runs `$2…` every tenth of a second until it holds, for at most a minute; `$1` names what is awaited.
within_a_minute() {
    local what=$1 end=$((SECONDS + 60))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "$(basename "$0" .sh): $what did not happen within a minute" >&2
            return 1
        fi
        sleep 0.1
    done
}
