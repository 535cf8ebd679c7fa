#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git curl ca-certificates
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-multimedia-dev
  qt6-svg-dev qt6-shadertools-dev qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-shapes qml6-module-qtqml-workerscript
  qml6-module-qtmultimedia qml6-module-qttest
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-dialogs
  qcoro-qt6-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgl1-mesa-dri xvfb xauth xdotool ffmpeg imagemagick sox espeak-ng fontconfig fonts-dejavu-core
  fonts-roboto fonts-material-design-icons-iconfont
  clang libclang-rt-14-dev clang-format gdb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# npm fetches the Montserrat font package; the machine image usually ships Node.js with npm.
command -v npm >/dev/null 2>&1 || { export DEBIAN_FRONTEND=noninteractive; apt-get install -y --no-install-recommends npm; }
