#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools gstreamer1.0-libav
  libusb-1.0-0-dev zlib1g-dev libminizip-dev
  # Salted slow hashes of the settings passwords.
  libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Chinese captions of the default language; Qt's own texts (dialog buttons, file
  # dialogs) in the chosen language.
  fonts-wqy-microhei qt6-translations-l10n
  # Office documents to page images (LibreOffice headless, poppler).
  libreoffice-core libreoffice-writer libreoffice-calc libreoffice-impress libpoppler-qt6-dev
  # The XML bench's references only (bench/xml_parse_bench.cpp).
  libpugixml-dev libexpat1-dev
  # The clang sanitizer presets and the fuzz build: clang and its sanitizer and
  # libFuzzer run-times (scripts/sanitizer-test.sh asan-clang, scripts/fuzz.sh).
  clang libclang-rt-14-dev
  # Flash movies: Ruffle in a web view; its tests draw on a private X server.
  qt6-webengine-dev xvfb
  # The Debian package: its dependencies (dpkg-shlibdeps), the check of its programs
  # (readelf) and lintian's verdict on it (tests/setup/package_test.py).
  dpkg-dev binutils lintian
  # The test-pattern tool's window tests click and type through that X server (XTest).
  libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The build fetches Ruffle with npm: Debian's npm where the machine has none of its own.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
