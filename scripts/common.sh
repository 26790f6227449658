# Shared by ./run and ./test, which source it from the project's root.

fail() {
    echo "tarn: $*" >&2
    exit 1
}

# Prints the packages of the given groups.
packages_of() {
    local group
    for group; do
        awk -v group="$group" '$1 == group { for (i = 2; i <= NF; i++) print $i }' scripts/packages.txt
    done | sort -u
}

# Installs whatever is missing of the given groups.
install_packages() {
    local wanted installed missing sudo=
    wanted=$(packages_of "$@")
    command -v apt-get >/dev/null || fail "there is no apt here; Tarn needs these Debian packages:" $wanted

    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null || true)
    missing=$(grep -vxFf <(sed -n 's/^installed //p' <<<"$installed") <<<"$wanted" || true)
    [ -n "$missing" ] || return 0

    echo "Installing" $missing
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# Configures the preset on first use, then builds the given targets (default: all).
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "build/$preset" ${1:+--target "$@"}
}
