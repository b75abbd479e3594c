#!/usr/bin/env bash
# Runs a test binary in a namespace of its own where the machine allows one, so that it can
# meet conditions a test cannot otherwise make as root:
#   mounts        a private mount namespace: the test may mount a small file system, which
#                 vanishes with it (the test learns so from CORVALE_PRIVATE_MOUNTS=1)
#   unprivileged  a user namespace without privileges: permission bits bind, even for root
# Where no such namespace can be made the binary runs as it is, and the tests that need one
# skip with a message. Usage: run_in_namespace.sh MODE BINARY [ARGS...]
set -euo pipefail
mode="$1"
shift
case "$mode" in
  mounts)
    if [ "$(id -u)" -eq 0 ]; then
      namespace=(unshare --mount --propagation private)
    else
      namespace=(unshare --user --map-root-user --mount --propagation private)
    fi
    export CORVALE_PRIVATE_MOUNTS=1 ;;
  unprivileged)
    namespace=(unshare --user) ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2 ;;
esac
if command -v unshare > /dev/null && "${namespace[@]}" true 2> /dev/null; then
  exec "${namespace[@]}" "$@"
fi
unset CORVALE_PRIVATE_MOUNTS
exec "$@"
