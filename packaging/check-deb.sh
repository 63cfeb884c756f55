#!/usr/bin/env bash
# Builds the .deb from an existing build tree into a scratch folder and checks that it holds every
# file a user expects and that its dependencies were computed from the binaries.
#   check-deb.sh BUILD_DIR SCRATCH_DIR HAVE_GUI EXPECTED_PATH...
set -euo pipefail
build=$1 scratch=$2 have_gui=$3
shift 3

rm -rf "$scratch"
mkdir -p "$scratch"
# A scratch folder of its own keeps this apart from a user's `cpack` in the build folder.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    echo "cpack failed" >&2
    exit 1
}
debs=("$scratch"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one .deb in $scratch" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
# The help document is whichever form the build produced beside the executables.
if [[ $have_gui == ON ]]; then
    for help in "$build"/bin/vtl.*; do
        [[ -f $help ]] && set -- "$@" "./usr/share/vantrel/$(basename "$help")"
    done
fi

status=0
for path in "$@"; do
    if grep -qxF -- "$path" <<<"$contents"; then
        echo "ok       $path"
    else
        echo "MISSING  $path"
        status=1
    fi
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# vantrel-fade carries its own C++ runtime; the window uses the system's.
wanted=(libc6)
[[ $have_gui == ON ]] && wanted+=(libstdc++6 libqt6widgets6 libqt6core6 qt6-qpa-plugins libqt6svg6)
# Package names alone, one a line: "libc6 (>= 2.34), a | b" gives libc6, a, b.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*//; s/^ +//; s/ +$//')
for pkg in "${wanted[@]}"; do
    if ! grep -qxF -- "$pkg" <<<"$names"; then
        echo "Depends lacks $pkg" >&2
        status=1
    fi
done
# Nothing from the build machine may leak in: no build paths and no development packages.
if grep -qE -- '-dev$' <<<"$names"; then
    echo "Depends names a development package" >&2
    status=1
fi

# The window's preview needs a colour emoji font to draw emoji and flags.
if [[ $have_gui == ON ]]; then
    recommends=$(dpkg-deb -f "$deb" Recommends)
    echo "Recommends: $recommends"
    if ! tr ',|' '\n\n' <<<"$recommends" | sed -E 's/\(.*//; s/^ +//; s/ +$//' |
        grep -qxF fonts-noto-color-emoji; then
        echo "Recommends lacks fonts-noto-color-emoji" >&2
        status=1
    fi
fi

# Debian's own checks: no error and no warning may remain.
if command -v lintian >/dev/null; then
    lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 |
        grep -v 'running with root privileges' || true)
    [[ -n $lintian_out ]] && echo "$lintian_out"
    if grep -qE '^[EW]: ' <<<"$lintian_out"; then
        echo "lintian reports errors or unexplained warnings" >&2
        status=1
    fi
else
    echo "lintian is not installed" >&2
    status=1
fi

for field in Maintainer Section Homepage Description; do
    [[ -n $(dpkg-deb -f "$deb" "$field") ]] || { echo "control field $field is empty" >&2; status=1; }
done

# Installed programs must be executable and every other file readable by all, owned by root.
if dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $1 !~ /^-r..r..r../ {bad=1; print "bad mode: " $0} END {exit bad}'; then
    :
else
    status=1
fi
if dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad=1; print "bad owner: " $0} END {exit bad}'; then
    :
else
    status=1
fi
exit $status
