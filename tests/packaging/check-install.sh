#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as a school's technician would find it:
# the desktop entry and the AppStream file pass their validators, .kvb, .vop and .hbl files are
# our file types in the MIME database built from the installed XML, and the installed program
# works headless from a read-only install folder, keeping the user's files in the user's folder.
#     check-install.sh BUILD_DIR       the tree `cmake --install` makes of a build
#     check-install.sh PACKAGE.deb     the tree the Debian package unpacks to
set -euo pipefail
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
prefix=$scratch/usr
if [[ $1 == *.deb ]]; then
    [[ $(dpkg-deb --field "$1" Depends) == *qt6-qpa-plugins* ]]
    dpkg-deb -x "$1" "$scratch"
else
    cmake --install "$1" --prefix "$prefix" >/dev/null
fi

share=$prefix/share
desktop-file-validate "$share/applications/org.quorvandel.Quorvandel.desktop"
appstreamcli validate --no-net "$share/metainfo/org.quorvandel.Quorvandel.metainfo.xml" >/dev/null
for size in 16 32 48 256; do
    [[ -s $share/icons/hicolor/${size}x${size}/apps/org.quorvandel.Quorvandel.png ]]
done
[[ -s $share/icons/hicolor/scalable/apps/org.quorvandel.Quorvandel.svg ]]

# File types, as a desktop resolves them from the installed definitions.
update-mime-database "$share/mime" >/dev/null 2>&1
data=$share/quorvandel
for pair in "InputFile/Демонстрация.kvb application/x-quorvandel-project" \
            "InputFile/Физика.vop application/x-quorvandel-questions" \
            "ShablonFile/DEMO.hbl application/x-quorvandel-template"; do
    file=${pair% *}
    expected=${pair##* }
    type=$(XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$scratch/none \
        gio info -a standard::content-type "$data/$file" | sed -n 's/.*standard::content-type: //p')
    [[ $type == "$expected" ]] || { echo "$file is $type, not $expected"; exit 1; }
done

# The installed program, its folder read-only, with a home of its own.
chmod -R a-w "$prefix"
home=$scratch/home
mkdir -p "$home"
run() { HOME=$home XDG_DATA_HOME=$home/.local/share QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvandel" "$@"; }
[[ $(run --version) == "Quorvandel 1.5" ]]
run --generate "$data/InputFile/Демонстрация.kvb" --output "$scratch/tickets.txt" --seed 1
# Windows-1251, or UTF-8 with a byte-order mark when the text needs it.
text() { if [[ $(head -c3 "$1") == $'\xef\xbb\xbf' ]]; then cat "$1"; else iconv -f cp1251 -t utf-8 "$1"; fi; }
grep -q "ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N 10" <(text "$scratch/tickets.txt")
run --convert "$data/InputFile/Физика.vop" "$scratch/physics.txt"
[[ -s $scratch/physics.txt ]]
echo "installed tree checked"
