# Shared by the CI steps.

# Installs the Debian packages named that are missing.  Names with :i386
# need the i386 architecture, which is added on first use.
need() {
  local missing=()
  for pkg in "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    rm -f /tmp/.vantrel-apt-updated
  fi
  if [ ! -e /tmp/.vantrel-apt-updated ]; then
    apt-get update -q && touch /tmp/.vantrel-apt-updated
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

step() { printf '\n==== %s (%s)\n' "$*" "$(date +%T)"; }
