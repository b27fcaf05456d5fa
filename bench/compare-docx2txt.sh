#!/usr/bin/env bash
# The whole program against docx2txt (Debian package docx2txt, a Perl extractor of a .docx's
# text), both converting the benchmark's 10,000 questions to text, each a separate process.
#   bench/compare-docx2txt.sh [BUILD_DIR]
# BUILD_DIR is a Release build configured with -DQUORVANDEL_BENCH=ON (default: build-bench),
# with the targets quorvandel and write_question_files built. Needs hyperfine and docx2txt; the
# program itself never uses docx2txt.
set -euo pipefail

build=${1:-build-bench}
program="$build/quorvandel"
for tool in hyperfine docx2txt; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 1; }
done
[[ -x "$program" ]] || { echo "$program is missing: build the target quorvandel" >&2; exit 1; }

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
"$build/bench/write_question_files" "$files"
export QT_QPA_PLATFORM=offscreen

# Each pair of commands reads the same questions; hyperfine reports how many times faster the
# faster one is.
compare() {
    local ours=$1 theirs=$2
    hyperfine --warmup 2 --runs 10 --style basic \
        -n "quorvandel $(basename "$ours")" "$program --convert $ours $files/out.txt" \
        -n "docx2txt $(basename "$theirs")" "docx2txt $theirs $files/out2.txt"
}
compare "$files/questions-word.docx" "$files/questions-word.docx"
compare "$files/questions-libreoffice.docx" "$files/questions-libreoffice.docx"
# docx2txt reads no .odt: LibreOffice's .odt is set against docx2txt on its .docx.
compare "$files/questions-libreoffice.odt" "$files/questions-libreoffice.docx"
