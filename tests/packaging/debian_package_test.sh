#!/usr/bin/env bash
# The Debian package, packed from the build tree into a scratch folder and looked at without
# installing it: its name and fields, every file an installation holds, dependencies that are
# exactly the packages of the libraries the programs load, no maintainer scripts, and lintian,
# the manual pages and the AppStream data without a complaint.
# Usage: debian_package_test.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/installed_files.sh"
build=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/pw-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

version=$("$build/pwedit" --version | awk '{print $NF}')
arch=$(dpkg --print-architecture)
cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_OUTPUT_FILE_PREFIX="$work" \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/pix-weaver_${version}_$arch.deb
[ -f "$deb" ] || fail "no pix-weaver_${version}_$arch.deb; cpack wrote: $(ls "$work")"

for expected in "Package pix-weaver" "Version $version" "Architecture $arch" "Section graphics"; do
    name=${expected%% *}
    got=$(dpkg-deb --field "$deb" "$name")
    [ "$got" = "${expected#* }" ] || fail "$name is '$got', expected '${expected#* }'"
done

# Every file under /usr, nothing elsewhere, and no maintainer scripts beside the control data.
dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
while read -r file; do
    grep -qxF "./usr/$file" "$work/contents" || fail "the package lacks /usr/$file"
done < <(installed_files)
outside=$(grep -v '^\./usr/' "$work/contents" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | paste -sd' ')
[ "$control" = "control md5sums" ] || fail "the control part holds more than control and md5sums: $control"

# The dependencies: the packages of the libraries each program is built with, each with the least
# version dpkg-shlibdeps found, and no other package than those of the libraries the programs
# load.
depends=$(dpkg-deb --field "$deb" Depends)
need() {
    grep -Eq "(^|, )$2 \(>= [^)]+\)(,|$)" <<<"$depends" ||
        fail "$1 loads a library of $2, which Depends lacks with a version: $depends"
}
need pwedit libsdl2-2.0-0
need pwsetup libncursesw6
need pwtool libpng16-16
need pwtool libgif7
need "every program" libc6
dpkg-deb -x "$deb" "$work/root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
patterns=()
for program in "${PW_PROGRAMS[@]}"; do
    while read -r library; do
        patterns+=("*/$multiarch/$library")
    done < <(readelf -d "$work/root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
dpkg -S "${patterns[@]}" | cut -d: -f1 | sort -u >"$work/library-packages"
sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends" | sort -u >"$work/depends"
diff "$work/library-packages" "$work/depends" >"$work/diff" ||
    fail "Depends is not the packages of the programs' libraries:$(echo; cat "$work/diff")"

lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian")"

# The manual pages as man finds them: without a warning from either formatter, with the version.
for page in "$work"/root/usr/share/man/man*/*.gz; do
    name=$(basename "$page" .gz)
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $name: $warnings"
    warnings=$(mandoc -T lint "$page" 2>&1) || true
    [ -z "$warnings" ] || fail "mandoc warns about $name: $warnings"
    zcat "$page" | head -n1 | grep -qF "\"Pix-Weaver $version\"" ||
        fail "$name does not name version $version: $(zcat "$page" | head -n1)"
done

metainfo=$work/root/usr/share/metainfo/$PW_APP_ID.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream")"
# The tree too, where the launchable must name a desktop entry that is there.
appstreamcli validate-tree --no-net "$work/root" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream")"
grep -qF "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream data has no release $version"
zcat "$work/root/usr/share/doc/pix-weaver/changelog.gz" | head -n1 |
    grep -q "^pix-weaver ($version) " || fail "the changelog's latest entry is not $version"
echo "PASS"
