# Shared by the scripts in this folder and by .ci/run. Source it; it moves to the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# packages_in GROUP...: the packages listed under those headings of packages.txt.
packages_in() {
  local group
  for group in "$@"; do
    awk -v heading="[$group]" '/^\[/ { on = ($0 == heading); next } on && /^[a-z]/' packages.txt
  done
}

# install_packages GROUP...: installs what is missing, and touches nothing when nothing is.
install_packages() {
  local package missing=() as_root=()
  for package in $(packages_in "$@"); do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configures and builds one of the presets in CMakePresets.json.
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}

# run_tests PRESET [CTEST ARGUMENT...]
run_tests() {
  local preset=$1
  shift
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
}
