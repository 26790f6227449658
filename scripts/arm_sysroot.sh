#!/usr/bin/env bash
# Unpacks Debian's armhf libraries into build/arm-sysroot. apt keeps a state of its own for this, so the system's
# packages stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

sysroot=$PWD/build/arm-sysroot
state=$PWD/build/arm-apt
packages=$(packages_of armhf)
[ "$(cat "$sysroot/.packages" 2>/dev/null)" != "$packages" ] || exit 0

arm_apt() {
    apt-get -qq -o APT::Architecture=armhf -o APT::Architectures=armhf -o APT::Sandbox::User="$(id -un)" \
        -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state/cache" \
        -o Debug::NoLocking=true -o Acquire::Retries=3 "$@"
}

echo "Fetching for ARM:" $packages
rm -rf "$sysroot" "$state"
mkdir -p "$sysroot" "$state/lists/partial" "$state/cache/archives/partial"
touch "$state/status"
arm_apt update
arm_apt install -y --download-only --no-install-recommends $packages >/dev/null
for package in "$state"/cache/archives/*.deb; do dpkg -x "$package" "$sysroot"; done

# An absolute link would lead out of the sysroot, to this machine's own libraries.
find "$sysroot" -type l -lname '/*' -printf '%p\0%l\0' | while read -rd '' link && read -rd '' target; do
    ln -sfnr "$sysroot$target" "$link"
done

rm -rf "$state"
echo "$packages" >"$sysroot/.packages"
