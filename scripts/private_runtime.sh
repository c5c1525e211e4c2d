#!/bin/sh
# private_runtime.sh COMMAND [ARGS...]
# Runs COMMAND with a runtime folder (XDG_RUNTIME_DIR) private to the user when the
# caller has none, as build steps that run our programs do when the build runs as
# root or in a bare session: Qt then finds a runtime folder it accepts and prints
# no warning. The folder is ${TMPDIR:-/tmp}/ledsuite-runtime-<uid>, made with mode
# 0700 and used only while it is the user's own and closed to others. A runtime
# folder that is set already is kept.
if [ -z "$XDG_RUNTIME_DIR" ]; then
    dir=${TMPDIR:-/tmp}/ledsuite-runtime-$(id -u)
    mkdir -m 0700 "$dir" 2>/dev/null
    if [ ! -d "$dir" ] || [ -L "$dir" ] || [ ! -O "$dir" ] || [ "$(stat -c %a "$dir")" != 700 ]; then
        echo "private_runtime.sh: $dir is not a private folder of this user" >&2
        exit 1
    fi
    XDG_RUNTIME_DIR=$dir
    export XDG_RUNTIME_DIR
fi
exec "$@"
