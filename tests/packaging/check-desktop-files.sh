#!/usr/bin/env bash
# Checks the files that make vextrion-m412 a desktop program, one group per call:
#
#   check-desktop-files.sh WHAT SOURCE_DIR BUILD_DIR PROGRAM VERSION
#
#   entries   the menu and login entries pass desktop-file-validate; the login entry starts the
#             program in the tray with a word the program knows; both name the program and
#             its icon as they are built
#   metainfo  the AppStream data passes appstreamcli without errors or warnings, launches the
#             menu entry and has a release for this version
#   udev      the rule is read before the seat rules that turn "uaccess" into access, tags the
#             keyboard's hidraw devices and matches the keyboard the AppStream data names
#   manpage   the page has no groff warnings and shows every word and option of --help
#   icons     the application icon in each theme size, as a PNG of that size with alpha
#   install   cmake --install puts every file where the desktop looks, for a system prefix
#             (autostart in /etc) and for any other (autostart under the prefix); the
#             installed tree passes appstreamcli validate-tree
#
# A missing checker is a failure: the checks never pass by not running.
set -euo pipefail

what=$1 src=$2 build=$3 program=$4 version=$5
pkg=$src/packaging
metainfo=$pkg/com.vextrion.m412.metainfo.xml
sizes=(16 22 24 32 48 64 128 256)
export LC_ALL=C.UTF-8

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null 2>&1 ||
    { echo "FAIL: $1 is missing (package $2; scripts/deps.sh installs it)" >&2; exit 1; }
}
# The value of KEY in the [Desktop Entry] group of a desktop file.
entry_value() {
  sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1" | head -n 1
}
# The words and options --help lists: the first word of each indented entry line.
help_terms() {
  "$program" --help | sed -n 's/^  \([^ ].*\)$/\1/p' | sed 's/  .*//'
}

check_entries() {
  need desktop-file-validate desktop-file-utils
  local menu=$pkg/vextrion-m412.desktop login=$pkg/vextrion-m412-autostart.desktop
  for file in "$menu" "$login"; do
    # Errors, warnings and hints alike: a clean file prints nothing.
    local report
    report=$(desktop-file-validate "$file" 2>&1) || true
    [ -z "$report" ] || fail "desktop-file-validate $(basename "$file"):"$'\n'"$report"
  done

  local name icon
  name=$(basename "$program")
  for file in "$menu" "$login"; do
    local exec
    exec=$(entry_value "$file" Exec)
    [ "${exec%% *}" = "$name" ] || fail "$(basename "$file"): Exec=$exec does not start $name"
    icon=$(entry_value "$file" Icon)
    [ -f "$build/icons/hicolor/48x48/apps/$icon.png" ] ||
      fail "$(basename "$file"): Icon=$icon is no icon the build draws"
  done

  local exec
  exec=$(entry_value "$login" Exec)
  [[ "$exec" == *" Hide" ]] || fail "the login entry's Exec=$exec does not end in ' Hide'"
  grep -qx Hide <<<"$(help_terms)" || fail "--help does not list the word Hide the login entry uses"
  for pair in NoDisplay=true X-GNOME-Autostart-enabled=true Terminal=false; do
    [ "$(entry_value "$login" "${pair%%=*}")" = "${pair#*=}" ] ||
      fail "the login entry lacks $pair"
  done
  [ "$(entry_value "$menu" Exec)" = "$name" ] || fail "the menu entry starts more than $name"
}

# appstreamcli COMMAND PATH, failing on errors and warnings (the report shows every finding).
appstream_clean() {
  need appstreamcli appstream
  local report status=0
  report=$(appstreamcli "$1" --no-net --pedantic --explain "$2" 2>&1) || status=$?
  if [ "$status" -ne 0 ] || grep -q '^ *[EW]:' <<<"$report"; then
    fail "appstreamcli $1 $2:"$'\n'"$report"
  fi
}

check_metainfo() {
  appstream_clean validate "$metainfo"

  local launchable
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ -n "$launchable" ] && [ -f "$pkg/$launchable" ] ||
    fail "the AppStream data launches '$launchable', which is no desktop file in packaging/"
  local newest
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] ||
    fail "the newest release in the AppStream data is '$newest', the project's version $version"
}

check_udev() {
  local rules
  rules=$(find "$pkg" -maxdepth 1 -name '*.rules')
  [ -n "$rules" ] && [ "$(wc -l <<<"$rules")" -eq 1 ] ||
    { fail "packaging/ should hold one udev rule file: $rules"; return; }
  local base
  base=$(basename "$rules")
  # uaccess tags count only when set before 73-seat-late.rules turns them into access rights.
  [[ "$base" < "73-seat-late.rules" ]] || fail "$base is read after 73-seat-late.rules"

  local rule
  rule=$(grep -v '^[[:space:]]*#' "$rules" | grep 'SUBSYSTEM=="hidraw"' | grep 'TAG+="uaccess"' ||
    true)
  [ -n "$rule" ] || fail "$base has no rule tagging hidraw devices with uaccess"
  local vendor product modalias
  vendor=$(sed -n 's/.*ATTRS{idVendor}=="\([0-9a-fA-F]*\)".*/\1/p' <<<"$rule")
  product=$(sed -n 's/.*ATTRS{idProduct}=="\([0-9a-fA-F]*\)".*/\1/p' <<<"$rule")
  modalias=$(sed -n 's:.*<modalias>\(.*\)</modalias>.*:\1:p' "$metainfo")
  [ "${modalias,,}" = "usb:v${vendor,,}p${product,,}*" ] ||
    fail "$base matches $vendor:$product, the AppStream data names $modalias"
}

# Whether a line of the text on stdin begins with TERM at the entries' indent.
heads_entry() {
  local line
  while IFS= read -r line; do
    [[ "$line" == "       $1" || "$line" == "       $1 "* ]] && return 0
  done
  return 1
}

check_manpage() {
  need groff groff-base
  local page=$build/vextrion-m412.1
  [ -f "$page" ] || { fail "no manual page at $page"; return; }
  local warnings
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || true
  [ -z "$warnings" ] || fail "groff warns about the manual page:"$'\n'"$warnings"

  # Plain text; each word and option heads its entry ("       --config DIR").
  local text
  text=$(groff -man -Tascii -P-cbou "$page") || { fail "groff cannot render the page"; return; }
  local count=0
  while IFS= read -r term; do
    count=$((count + 1))
    heads_entry "$term" <<<"$text" || fail "the manual page has no entry for '$term'"
  done < <(help_terms)
  [ "$count" -gt 0 ] || fail "$program --help listed nothing"
  grep -q "^vextrion-m412 $version " <<<"$text" || fail "the manual page is not of version $version"
}

# Width, height and colour type of a PNG file, from its IHDR chunk.
png_header() {
  local bytes
  read -r -a bytes <<<"$(od -An -tu1 -N26 "$1" | tr '\n' ' ')"
  [ "${#bytes[@]}" -eq 26 ] && [ "${bytes[1]}${bytes[2]}${bytes[3]}" = "807871" ] || return 1
  echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))" \
    "$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))" "${bytes[25]}"
}

check_icons() {
  local root=${1:-$build/icons/hicolor}
  for n in "${sizes[@]}"; do
    local file=$root/${n}x${n}/apps/vextrion-m412.png header
    if [ ! -f "$file" ]; then
      fail "no icon at $file"
    elif ! header=$(png_header "$file"); then
      fail "$file is no PNG file"
    elif [ "$header" != "$n $n 6" ]; then
      fail "$file: width, height and colour type are $header, not $n $n 6 (RGBA)"
    fi
  done
}

check_install() {
  local scratch=$build/packaging/install-check
  rm -rf "$scratch"
  mkdir -p "$scratch"
  # cmake --install rewrites the build folder's install manifest; a real install's stays.
  manifest=$build/install_manifest.txt saved=$scratch/manifest.saved
  if [ -f "$manifest" ]; then cp "$manifest" "$saved"; fi
  trap 'if [ -f "$saved" ]; then cp "$saved" "$manifest"; else rm -f "$manifest"; fi' EXIT

  # Both into a DESTDIR: a wrong folder fails here instead of landing in the machine's /etc.
  local root=$scratch/system
  DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/system.log" 2>&1 ||
    { fail "installing with prefix /usr:"$'\n'"$(cat "$scratch/system.log")"; return; }
  check_tree "$root/etc/xdg/autostart" "$root/usr"
  [ ! -e "$root/usr/etc" ] || fail "a system install made $root/usr/etc"
  # The manifest names the files as they are on the target, without DESTDIR.
  grep -qx /etc/xdg/autostart/vextrion-m412.desktop "$manifest" ||
    fail "the install manifest lacks the login entry (an uninstall would leave it)"
  # The AppStream data with the menu entry it launches, as software centres read them.
  appstream_clean validate-tree "$root/usr"

  root=$scratch/other
  DESTDIR=$root cmake --install "$build" --prefix /opt/vextrion >"$scratch/other.log" 2>&1 ||
    { fail "installing with prefix /opt/vextrion:"$'\n'"$(cat "$scratch/other.log")"; return; }
  check_tree "$root/opt/vextrion/etc/xdg/autostart" "$root/opt/vextrion"
  [ "$(ls -A "$root")" = opt ] && [ "$(ls -A "$root/opt")" = vextrion ] ||
    fail "an install with prefix /opt/vextrion wrote outside it: $(ls -A "$root" | tr "\n" " ")"
}

# The installed files under PREFIX, with the login entry in AUTOSTART.
check_tree() {
  local autostart=$1 prefix=$2
  cmp -s "$autostart/vextrion-m412.desktop" "$pkg/vextrion-m412-autostart.desktop" ||
    fail "no login entry at $autostart/vextrion-m412.desktop"
  cmp -s "$prefix/share/applications/vextrion-m412.desktop" "$pkg/vextrion-m412.desktop" ||
    fail "no menu entry in $prefix/share/applications"
  cmp -s "$prefix/share/metainfo/$(basename "$metainfo")" "$metainfo" ||
    fail "no AppStream data in $prefix/share/metainfo"
  cmp -s "$prefix/share/man/man1/vextrion-m412.1" "$build/vextrion-m412.1" ||
    fail "no manual page in $prefix/share/man/man1"
  cmp -s "$prefix/lib/udev/rules.d/60-vextrion-m412.rules" "$pkg/60-vextrion-m412.rules" ||
    fail "no udev rule in $prefix/lib/udev/rules.d"
  check_icons "$prefix/share/icons/hicolor"
}

case "$what" in
  entries | metainfo | udev | manpage | icons | install) "check_$what" ;;
  *) echo "usage: $0 entries|metainfo|udev|manpage|icons|install SOURCE BUILD PROGRAM VERSION" >&2
     exit 2 ;;
esac
if [ "$failures" -gt 0 ]; then
  echo "$what: $failures check(s) failed" >&2
  exit 1
fi
echo "$what: all checks passed"
