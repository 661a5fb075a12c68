#!/usr/bin/env bash
# Installs what is missing, builds the program (only what running it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh zarn
exec build/zarn "$@"
