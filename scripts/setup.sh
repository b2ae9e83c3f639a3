#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Quiet when all are there.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config gettext
    # the linker: several times faster than the default one on executables this size
    lld
    qt6-base-dev qt6-serialport-dev zlib1g-dev
    # the emulated register's store
    libsqlite3-dev
    # barcodes: the payment page's QR code and every code the emulated register prints
    libzint-dev
    # Qt's own texts (its dialogs and buttons) in the programs' language
    qt6-translations-l10n
    libbenchmark-dev
    # the system's ping, which the emulated driver's Ping runs
    iputils-ping
    # tests only: real decoders read back the QR code the payment page draws (zbarimg) and the codes the
    # emulated register prints (zxing-cpp); a font family of taller lines than the usual one
    zbar-tools libzxing-dev fonts-noto-mono
    # sanitizer runtimes for g++, and clang with libFuzzer for the fuzz targets
    libasan8 libubsan1 libtsan2 clang-14 libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
