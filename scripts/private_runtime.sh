#!/bin/sh
# private_runtime.sh DIR COMMAND [ARGS...]
# Runs COMMAND with DIR as its runtime folder (XDG_RUNTIME_DIR) when the caller has
# none, as build steps that run our programs do when the build runs as root or in a
# bare session: DIR is made private to the user (mode 0700) first, so that Qt finds
# a runtime folder it accepts and prints no warning. A runtime folder that is set
# already is kept.
dir=$1
shift
if [ -z "$XDG_RUNTIME_DIR" ]; then
    mkdir -p "$dir" && chmod 0700 "$dir" || exit 1
    XDG_RUNTIME_DIR=$dir
    export XDG_RUNTIME_DIR
fi
exec "$@"
