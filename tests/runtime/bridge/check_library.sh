#!/usr/bin/env bash
# check_library.sh LIBRARY [LIMIT_IN_BYTES]: checks what a phone and its app store ask of a built library.
set -euo pipefail
library=$1
limit=${2:-}

fail() {
    echo "$library: $1" >&2
    exit 1
}

exports=$(readelf --dyn-syms --wide "$library" | awk '$5 ~ /GLOBAL|WEAK|UNIQUE/ && $7 != "UND" { print $8 }')
[[ $exports == JNI_OnLoad ]] || fail "exports ${exports:-nothing}"

alignments=$(readelf --segments --wide "$library" | awk '$1 == "LOAD" { print $NF }' | sort -u)
[[ $alignments == 0x4000 ]] || fail "is aligned to $alignments, not to 16 KB pages"

if [[ $limit ]]; then
    stripped=$(mktemp)
    trap 'rm -f "$stripped"' EXIT
    strip -o "$stripped" "$library"
    size=$(stat -c %s "$stripped")
    ((size <= limit)) || fail "has $size bytes when stripped, more than $limit"
    echo "$library: $size bytes when stripped"
fi
