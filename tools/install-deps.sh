#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kalvenor need, only when one of
# them is missing. Works as root or through sudo.
set -euo pipefail

# qt6-base-dev carries Qt D-Bus too; dbus-daemon gives the notification test a bus of its own;
# exfat-fuse and exfatprogs give the data-safety test a folder that ignores letter case.
# The package step needs file (cpack reads the program's libraries with it), help2man (the manual
# page) and lintian (its check of the package). The probe workers read files with libavformat.
packages=(qt6-base-dev qt6-base-dev-tools libqt6dbus6 cmake g++ make ffmpeg xvfb xauth
          fonts-liberation fonts-dejavu-core libxkbcommon-dev appstream desktop-file-utils
          dpkg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
          dbus-daemon file help2man lintian pkg-config libavformat-dev libavcodec-dev libavutil-dev
          exfat-fuse exfatprogs e2fsprogs)

# Converting on other machines: GNU parallel hands the jobs out over ssh and sends the files with
# rsync; the machines test runs its nodes as local accounts behind an sshd of its own, and its
# Slurm test starts a one-node cluster (slurmctld, slurmd) that authenticates through munge.
packages+=(parallel rsync openssh-server slurm-wlm munge)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
