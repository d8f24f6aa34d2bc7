#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, then the
# web tests' npm packages from their lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build and test tools
  build-essential cmake ninja-build ccache pkg-config lld clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  # Qt, with its printing over CUPS
  qt6-base-dev qt6-qpa-plugins libqt6printsupport6
  # the toolbar pictures are SVG files
  qt6-svg-dev
  # libraries of the platform layers
  unixodbc unixodbc-dev libsqlite3-dev libhiredis-dev libcpp-httplib-dev libpugixml-dev
  libcurl4-openssl-dev libzip-dev libssl-dev libzint-dev libhunspell-dev hunspell-en-gb
  libpoppler-qt6-dev libqpdf-dev libfreetype-dev libfontconfig-dev nlohmann-json3-dev libisal-dev
  # the voice commander: the recognizer with its English model, the voice, and flite for the tests
  libpocketsphinx-dev pocketsphinx-en-us qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev flite
  # the browser-hosted shell's web views and their channel to the shell
  qt6-webengine-dev
  # the fuzz build
  clang-15 libclang-common-15-dev
  # fonts
  fonts-liberation fonts-dejavu-core
  # the servers and tools the tests use
  cups cups-client libcups2-dev printer-driver-cups-pdf postgresql odbc-postgresql redis-server nginx-light python3-aiosmtpd python3-pyftpdlib python3-openssl
  poppler-utils qpdf zbar-tools sqlite3 xvfb chromium nodejs npm iproute2
  # LOAD AND PRINT turns word-processor documents into PDF with LibreOffice's writer
  libreoffice-writer-nogui
)

# A package counts as present when it is installed; npm also when a command of that name is
# there (Node.js packages from outside Debian carry their own npm and conflict with Debian's).
present() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] && return 0
  [[ "$1" == npm ]] && command -v npm >/dev/null 2>&1 && return 0
  return 1
}

missing=()
for package in "${packages[@]}"; do
  present "$package" || missing+=("$package")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # Another set-up on this machine may hold the package lock: wait for it rather than fail.
  apt_options=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${apt_options[@]}" update -qq
  "${sudo[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web tests' browser driver, exactly as locked; it never downloads a browser of its own.
web=tests/web
if [[ ! -f $web/node_modules/.package-lock.json ]] ||
   [[ $web/package-lock.json -nt $web/node_modules/.package-lock.json ]]; then
  echo "Installing the web tests' npm packages"
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
