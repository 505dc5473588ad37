# SPDX-License-Identifier: GPL-3.0-or-later
# The files an installed Orvel must have under its prefix, sourced by the install and package tests.
#   check_layout PREFIX
# Fails (exit 1, one line) at the first file that is missing or wrong.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# Fails unless the README at SOURCE says each STEP, alone on its line: the tests run the README's
# install steps, so a change to them must reach the tests too.
#   readme_says SOURCE STEP...
readme_says() {
    local source=$1 step
    shift
    for step in "$@"; do
        grep -qxF "$step" "$source/README.md" || fail "the README no longer says '$step': update the test with it"
    done
}

check_layout() {
    local prefix=$1
    local f
    for f in bin/orvel bin/orvel-docx2txt; do
        [ -x "$prefix/$f" ] || fail "$f is not installed"
    done
    # The Word engine's module, which the program opens from ../lib/orvel when it first reads a
    # Word document; the program itself links none of the engine's libraries.
    local module="$prefix/lib/orvel/liborvel-docx.so"
    [ -f "$module" ] || fail "lib/orvel/liborvel-docx.so is not installed"
    [ "$(stat -c %a "$module")" = 644 ] || [ "$(stat -c %a "$module")" = 755 ] || fail "the Word engine's module has mode $(stat -c %a "$module")"
    ! grep -qE 'lib(zip|xml2|crypto)' <<<"$(objdump -p "$prefix/bin/orvel" | grep NEEDED)" ||
        fail "the installed orvel links the Word engine's libraries itself"
    # Printing is a module too, opened from ../lib/orvel when the program first prints or exports
    # a PDF; uchardet is opened when a file's encoding must first be guessed. Neither, nor QCoro's
    # library (the program uses its headers only), is linked by the program.
    local printing="$prefix/lib/orvel/liborvel-print.so"
    [ -f "$printing" ] || fail "lib/orvel/liborvel-print.so is not installed"
    [ "$(stat -c %a "$printing")" = 644 ] || [ "$(stat -c %a "$printing")" = 755 ] || fail "the print module has mode $(stat -c %a "$printing")"
    objdump -p "$printing" | grep NEEDED | grep -q 'libQt6PrintSupport' || fail "the print module does not link Qt's print support"
    ! grep -qE 'lib(Qt6PrintSupport|uchardet|QCoro6Core)' <<<"$(objdump -p "$prefix/bin/orvel" | grep NEEDED)" ||
        fail "the installed orvel links $(objdump -p "$prefix/bin/orvel" | grep NEEDED | grep -oE 'lib(Qt6PrintSupport|uchardet|QCoro6Core)[^ ]*' | tr '\n' ' ')itself"
    # Its pages' markup is compiled into it: no form loader, and none of the OpenGL it brings.
    ! grep -qE 'libQt6(UiTools|OpenGL)' <<<"$(objdump -p "$prefix/bin/orvel" | grep NEEDED)" ||
        fail "the installed orvel links Qt's form loader or its OpenGL modules"
    # The Word engine reads XML with its own tokenizer: nothing installed links libxml2.
    for f in bin/orvel bin/orvel-docx2txt lib/orvel/liborvel-docx.so lib/orvel/liborvel-print.so; do
        ! objdump -p "$prefix/$f" | grep NEEDED | grep -q 'libxml2' || fail "$f links libxml2"
    done
    for f in share/applications/orvel.desktop \
        share/icons/hicolor/scalable/apps/orvel.svg \
        share/metainfo/io.github.orvel_editor.orvel.metainfo.xml \
        share/man/man1/orvel.1.gz share/man/man1/orvel-docx2txt.1.gz \
        share/bash-completion/completions/orvel share/bash-completion/completions/orvel-docx2txt \
        share/doc/orvel/copyright share/doc/orvel/changelog.gz; do
        [ -f "$prefix/$f" ] || fail "$f is not installed"
        [ "$(stat -c %a "$prefix/$f")" = 644 ] || fail "$f has mode $(stat -c %a "$prefix/$f"), not 644"
    done

    # Both programs run from where they were installed and name their licence.
    local program out
    for program in orvel orvel-docx2txt; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/$program" --version) ||
            fail "installed $program --version failed"
        [ "$(head -n 1 <<<"$out")" = "$program $ORVEL_EXPECTED_VERSION" ] || fail "installed $program --version says '$out'"
        grep -q 'GPL-3.0-or-later' <<<"$out" || fail "installed $program --version names no licence: $out"
    done

    local desktop="$prefix/share/applications/orvel.desktop"
    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(entry Name)" = Orvel ] || fail "Name is '$(entry Name)'"
    [ "$(entry Icon)" = orvel ] || fail "Icon is '$(entry Icon)'"
    [ "$(entry Type)" = Application ] || fail "Type is '$(entry Type)'"
    [ -n "$(entry Comment)" ] || fail "no Comment"
    # The command the entry starts is the program installed beside it.
    local command
    read -r command _ <<<"$(entry Exec)"
    [ "$command" = orvel ] || fail "Exec starts '$command', not the installed orvel"
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/orvel.svg" || fail "the icon is not an SVG image"

    # The manual pages and the changelog are gzip files without a name or time stamp.
    for f in share/man/man1/orvel.1.gz share/man/man1/orvel-docx2txt.1.gz share/doc/orvel/changelog.gz; do
        gzip -t "$prefix/$f" || fail "$f is not a gzip file"
        [ "$(od -An -tu4 -j4 -N4 "$prefix/$f" | tr -d ' ')" = 0 ] || fail "$f carries a time stamp"
    done
    zcat "$prefix/share/man/man1/orvel.1.gz" | grep -q '^\.TH ORVEL 1' || fail "orvel.1.gz is not the orvel page"
    grep -q "GPL-3.0-or-later" "$prefix/share/metainfo/io.github.orvel_editor.orvel.metainfo.xml" ||
        fail "the AppStream metadata names no licence"
    grep -q '/usr/share/common-licenses/GPL-3' "$prefix/share/doc/orvel/copyright" || fail "copyright names no licence text"

    # orvel-docx2txt's message catalogues, which it finds from where it is installed.
    local catalogues=("$prefix"/share/locale/*/LC_MESSAGES/orvel-docx2txt.mo)
    [ -f "$prefix/share/locale/de/LC_MESSAGES/orvel-docx2txt.mo" ] || fail "orvel-docx2txt's German messages are not installed"
    for f in "${catalogues[@]}"; do
        [ "$(stat -c %a "$f")" = 644 ] || fail "${f#"$prefix"/} has mode $(stat -c %a "$f"), not 644"
    done
    out=$(env LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=de "$prefix/bin/orvel-docx2txt" --help) ||
        fail "installed orvel-docx2txt --help failed"
    [[ "$out" == Aufruf:* ]] || fail "the installed orvel-docx2txt does not find its German messages: $(head -n 1 <<<"$out")"

    # Each completion file defines a completion for its program when bash sources it.
    for program in orvel orvel-docx2txt; do
        bash -c 'source "$1" && complete -p "$2"' _ "$prefix/share/bash-completion/completions/$program" "$program" >/dev/null ||
            fail "the completion for $program does not register"
    done
}
