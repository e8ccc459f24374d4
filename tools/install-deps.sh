#!/usr/bin/env bash
# Installs the Debian packages the build, the data and the tests need. As root it runs apt-get;
# otherwise it prints the one command to run and fails, so nothing half-builds.
set -euo pipefail
packages=(
  cmake g++ make pkg-config zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libexpat1-dev libbrotli-dev
  unifont fonts-liberation xfonts-wqy fonts-arphic-uming
  xvfb xauth x11-apps xdotool nodejs npm
  clang libclang-rt-14-dev
  python3 rime-essay opencc libopencc-data edict libhangul-data hunspell-ko
  hunspell hunspell-fr hunspell-ru espeak-ng fonts-dejavu-core clang-format-14
  sdcv stardict-tools dictfmt dictzip hyperfine time unicode-data
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come from another source than Debian; only ask for the packages when the
# commands are absent.
command -v node >/dev/null 2>&1 && missing=("${missing[@]/nodejs}")
command -v npm >/dev/null 2>&1 && missing=("${missing[@]/npm}")
read -r -a missing <<<"${missing[*]:-}"
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
