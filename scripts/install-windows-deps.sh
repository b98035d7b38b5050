#!/usr/bin/env bash
# Installs what the Windows build and its tests under Wine need, when any of
# it is missing: the MinGW-w64 i686 and x86-64 cross compilers, 32-bit and
# 64-bit Wine (wine64 runs the 64-bit program natively), a virtual
# display with a window manager and the X tools the end-to-end tests drive,
# and makensis for the installer.
#
# Where the kernel cannot run 32-bit x86 code (`wine --version` fails with
# "Exec format error"), Wine's 32-bit side runs under qemu-i386 user-mode
# emulation, registered for i386 ELF files through binfmt_misc. Only the
# statically linked qemu-i386 of the release's backports is used: Debian 12's
# own qemu-user 7.2 scans the guest address space page by page and fails to
# start Wine. It is fetched with a package list of its own, so the backports
# suite never becomes a source for anything else on the machine.
#
#   install-windows-deps.sh                      install what is missing
#   install-windows-deps.sh --remove-unpackaged  take away what this script put
#                                                on the machine outside apt
#
# CI removes those before every run, so that each run installs them as a new
# machine would and a broken install step cannot hide behind an earlier one.
# The script records each thing it makes outside apt when it makes it, and
# removes only what it recorded: a qemu-i386 or binfmt_misc entry of the
# distribution's or the user's, and any Wine prefix, stay as they are.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-win32 wine wine32:i386 fonts-wine
  g++-mingw-w64-x86-64-win32 wine64
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386
  libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386
  xvfb xdotool x11-utils openbox imagemagick python3 python3-pefile libxcb1-dev nsis
)
qemu=/usr/local/bin/qemu-i386-static
binfmt=/proc/sys/fs/binfmt_misc
# The binfmt_misc entry of this script's own, beside any other.
entry=triangle-qemu-i386
# What the script made outside apt, one line each: "file PATH" or
# "binfmt NAME".
record=/var/lib/triangle-windows-deps/made

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

install_packages() {
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || "${sudo[@]}" dpkg --add-architecture i386
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Runs `wine --version` once and keeps what it printed and its exit status,
# so that neither `set -e` nor `pipefail` can decide for the caller why Wine
# did not start.
probe_wine() {
  wine_status=0
  wine_output=$(wine --version 2>&1) || wine_status=$?
}

# The configured Debian archive: the URI and key of the source that serves
# this release's main suite, in either sources format.
debian_archive() {
  local codename=$1
  python3 - "$codename" <<'EOF'
import glob, sys
codename = sys.argv[1]
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in open(path).read().split('\n\n'):
        fields = {}
        for line in stanza.splitlines():
            if ':' in line and not line.startswith((' ', '#')):
                key, value = line.split(':', 1)
                fields[key.strip()] = value.strip()
        if codename in fields.get('Suites', '').split() and 'main' in fields.get('Components', '').split():
            print(fields['URIs'].split()[0], fields.get('Signed-By', ''))
            sys.exit(0)
for path in ['/etc/apt/sources.list', *sorted(glob.glob('/etc/apt/sources.list.d/*.list'))]:
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        words = [w for w in line.split() if not w.startswith('[')]
        if len(words) >= 4 and words[0] == 'deb' and words[2] == codename and 'main' in words[3:]:
            print(words[1], '')
            sys.exit(0)
sys.exit('no configured source serves ' + codename)
EOF
}

# Downloads the backports' qemu-user with a private package list and keeps
# only its qemu-i386.
install_qemu() {
  [ -x "$qemu" ] && return
  local codename uri key scratch
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  read -r uri key < <(debian_archive "$codename")
  scratch=$(mktemp -d)
  mkdir -p "$scratch/lists/partial" "$scratch/parts"
  {
    echo "Types: deb"
    echo "URIs: $uri"
    echo "Suites: $codename-backports"
    echo "Components: main"
    [ -z "$key" ] || echo "Signed-By: $key"
  } >"$scratch/parts/backports.sources"
  local apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$scratch/parts"
                     -o "Dir::State::Lists=$scratch/lists" -o "APT::Sandbox::User=root")
  echo "Fetching qemu-i386 from $codename-backports"
  "${sudo[@]}" apt-get "${apt_options[@]}" update
  (cd "$scratch" && "${sudo[@]}" apt-get "${apt_options[@]}" download "qemu-user/$codename-backports")
  dpkg-deb --fsys-tarfile "$scratch"/qemu-user_*.deb | tar -x -C "$scratch" ./usr/bin/qemu-i386
  "$scratch/usr/bin/qemu-i386" --version | head -n1
  "${sudo[@]}" install -m 755 "$scratch/usr/bin/qemu-i386" "$qemu"
  remember "file $qemu"
  rm -rf "$scratch"
}

# Adds "$1" to the record of what the script made, once.
remember() {
  grep -qxF "$1" "$record" 2>/dev/null && return
  "${sudo[@]}" mkdir -p "$(dirname "$record")"
  echo "$1" | "${sudo[@]}" tee -a "$record" >/dev/null
}

# Registers the emulator under the script's own name. The kernel tries the
# entry registered last first, so it takes precedence over another entry for
# the same files (such as the distribution's qemu-user-static), which stays.
register_qemu() {
  mountpoint -q "$binfmt" || "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
  # An entry of this script's from an earlier run may point at another
  # interpreter: replace it.
  [ -e "$binfmt/$entry" ] && echo -1 | "${sudo[@]}" tee "$binfmt/$entry" >/dev/null
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":$entry:M::$magic:$mask:$qemu:POCF" | "${sudo[@]}" tee "$binfmt/register" >/dev/null
  remember "binfmt $entry"
  echo "Registered $qemu for i386 ELF files in $binfmt/$entry"
}

# What the record lists, and then the record: the emulator and its
# binfmt_misc entry, where this script made them. Nothing else is touched.
remove_unpackaged() {
  [ -e "$record" ] || return 0
  local kind name
  while read -r kind name; do
    case $kind in
      binfmt)
        if [ -e "$binfmt/$name" ]; then
          echo -1 | "${sudo[@]}" tee "$binfmt/$name" >/dev/null
          echo "Removed the binfmt_misc entry $name"
        fi
        ;;
      file)
        if [ -e "$name" ]; then
          "${sudo[@]}" rm -f "$name"
          echo "Removed $name"
        fi
        ;;
    esac
  done <"$record"
  "${sudo[@]}" rm -f "$record"
}

if [ "${1:-}" = --remove-unpackaged ]; then
  remove_unpackaged
  exit 0
fi

install_packages
probe_wine
if [ "$wine_status" -ne 0 ]; then
  case $wine_output in
    *'Exec format error'*) ;;
    *) echo "wine --version failed (exit status $wine_status): $wine_output" >&2; exit 1 ;;
  esac
  echo "This kernel runs no 32-bit x86 code; Wine's 32-bit side needs qemu-i386 emulation"
  install_qemu
  register_qemu
  probe_wine
  if [ "$wine_status" -ne 0 ]; then
    echo "wine still does not start under $qemu (exit status $wine_status): $wine_output" >&2
    exit 1
  fi
  echo "Wine runs under qemu-i386 emulation: $wine_output"
fi
