#!/usr/bin/env bash
# Installs the Debian packages the build, the editor and the tests need.
# Safe to run again: it only asks apt for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-translations-l10n
  qt6-image-formats-plugins qtkeychain-qt6-dev libgl-dev
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libqrencode-dev libspng-dev libzip-dev libfreexl-dev
  libpoppler-qt6-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-color-emoji xvfb xauth cc65 zbar-tools sox ffmpeg dbus-daemon fonts-symbola gnome-keyring
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "安装缺少的软件包: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
