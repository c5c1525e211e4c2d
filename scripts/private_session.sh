#!/bin/sh
# private_session.sh COMMAND [ARGS...]
# Runs COMMAND as in a fresh session of the user: a home folder of its own with its
# XDG data, config and cache folders (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME,
# XDG_CACHE_HOME), made with mode 0700 below ${TMPDIR:-/tmp} and removed when the
# command ends, and a private runtime folder (scripts/private_runtime.sh). Every
# test and every build step that runs our programs goes through it: what the
# programs keep per user never reaches the real home folder, and two tests never
# share it.
home=$(mktemp -d "${TMPDIR:-/tmp}/ledsuite-home-XXXXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
HOME=$home
XDG_DATA_HOME=$home/.local/share
XDG_CONFIG_HOME=$home/.config
XDG_CACHE_HOME=$home/.cache
export HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
"$(dirname "$0")/private_runtime.sh" "$@"
