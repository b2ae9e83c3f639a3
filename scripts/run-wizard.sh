#!/usr/bin/env bash
# Installs what is missing, builds, and starts the wizard on the emulated register.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
exec build/bin/Regvora
