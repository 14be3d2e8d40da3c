# SPDX-License-Identifier: MIT
# Shell helpers for the package tests: a clean copy of the source tree and
# a package build in it. Source it; it defines functions only.

# copy_tracked SOURCE_DIR DEST_DIR: the files git tracks in SOURCE_DIR, as
# they are in its work tree, into DEST_DIR (made under the current umask,
# every file with the current time, as a fresh clone has them). Without
# git, everything but build/ and .git.
copy_tracked() {
  local src=$1 dest=$2
  mkdir -p "$dest" || return 1
  if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked files deleted in the work tree are left out, as a commit of
    # it would leave them.
    (cd "$src" && git ls-files -z --cached | while IFS= read -r -d '' f; do
      [[ -e $f || -L $f ]] && printf '%s\0' "$f"
    done | tar --null --no-recursion -cf - --files-from=-) | tar -C "$dest" -xmf - --no-same-permissions
  else
    tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$dest" -xmf - --no-same-permissions
  fi
}

# build_deb SOURCE_DIR LOG: dpkg-buildpackage -us -uc -b there, the tests
# left out (they run in the suite), with all processors; the packages land
# in SOURCE_DIR/.. .
build_deb() {
  (cd "$1" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$2" 2>&1
}

# build_source_package SOURCE_DIR DIR VERSION LOG: the source package of
# the tracked files as they are in the work tree (not as committed, which
# scripts/make-orig.sh takes): DIR/kubik-VERSION, its upstream tarball
# (the tree without debian/) and the .dsc that dpkg-source -b writes.
build_source_package() {
  local src=$1 dir=$2 version=$3 log=$4
  mkdir -p "$dir" && copy_tracked "$src" "$dir/kubik-$version" &&
    tar -C "$dir" --exclude="kubik-$version/debian" --sort=name -cJf "$dir/kubik_$version.orig.tar.xz" "kubik-$version" &&
    (cd "$dir" && dpkg-source -b "kubik-$version") >"$log" 2>&1
}

# package_test_args SCRIPT SOURCE_DIR PROJECT_VERSION: sets src and version
# from a package test's arguments, or says how SCRIPT is called and exits 2.
package_test_args() {
  src=${2:-} version=${3:-}
  [[ -f $src/debian/control && -n $version ]] ||
    { echo "usage: $1 SOURCE_DIR PROJECT_VERSION (SOURCE_DIR holds debian/)" >&2; exit 2; }
}
