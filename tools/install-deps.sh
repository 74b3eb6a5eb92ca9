#!/usr/bin/env bash
# Installs the Debian 12 packages the engine needs to build, run and test,
# asking apt only for what is missing.
set -eu
packages=(
  cmake ninja-build g++ make pkg-config
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libpcre2-dev libssl-dev
  qt6-base-dev qt6-multimedia-dev libgtest-dev
  libxcb1-dev                  # X11 calls Qt lacks: the lock state, title properties, window ids
  clang libclang-rt-dev llvm   # the sanitizer and fuzz builds, llvm-symbolizer
  libssl3 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  ffmpeg                       # the movie the player tests play, made at test time; reads recordings
  sox                          # decodes the compressed sound files the engine records
  fonts-dejavu-core fonts-liberation2
  fonts-droid-fallback         # a family with Chinese and Japanese glyphs, for text of those scripts
  openssl python3              # the encryption interop cases, the serial pty pair
  pngcheck libjpeg-turbo-progs netpbm   # the image interop tests
  xvfb xauth xdotool           # the window tests and benchmark on an X server of their own
  x11-xserver-utils            # xmodmap: keys of other scripts for those tests
  x11-utils                    # xprop: the title properties of a window
  x11-apps                     # xwd: what the window cases see on the screen
  openbox                      # a window manager for the cases that need one
  pandoc                       # the HTML and RTF interop cases
  attr                         # getfattr and setfattr: the file types in extended attributes
  poppler-utils                # pdftoppm: the pages of printed PDF files
  xclip                        # the clipboard exchange with another program
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in *"install ok installed"*) ;; *) missing+=("$p") ;; esac
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
