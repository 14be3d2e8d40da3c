#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as Debian's build daemons do: in a clean
# chroot of RELEASE holding only build-essential (mmdebstrap's buildd
# variant) and the Build-Depends that apt-get build-dep reads from the
# package's own .dsc, as an unprivileged user, with no network and no
# display, and with its tests on. Fails when the build or a dh_auto_test
# test fails, and says which; then runs the release's own lintian on what
# was built.
#
#   clean_chroot.sh SOURCE_DIR PROJECT_VERSION RELEASE
#
# The chroot is cached as a tarball per release in
# KUBIK_CHROOT_CACHE (default /var/cache/kubik/chroots as root,
# ~/.cache/kubik/chroots otherwise) and made anew when older than
# KUBIK_CHROOT_MAX_DAYS (default 7) days; the packages apt fetches are kept
# beside it. KUBIK_CHROOT_RELEASES picks the releases that run: "all" (the
# default), "rotate" (one a day, in turn) or a list of names; the others
# skip. KUBIK_CHROOT_JOBS sets the build's parallel= (default: all
# processors). Needs root, or sudo without a password.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../support/session.sh"
. "$here/debbuild.sh"

package_test_args clean_chroot.sh "$@"
release=${3:-}
releases=(bookworm trixie sid)
[[ " ${releases[*]} " == *" $release "* ]] ||
  { echo "usage: clean_chroot.sh SOURCE_DIR PROJECT_VERSION RELEASE (one of ${releases[*]})" >&2; exit 2; }

# --- which releases run ---------------------------------------------------------

selected=${KUBIK_CHROOT_RELEASES:-all}
if [[ $selected == rotate ]]; then
  selected=${releases[$(($(date -u +%s) / 86400 % ${#releases[@]}))]}
elif [[ $selected == all ]]; then
  selected=${releases[*]}
fi
if [[ " $selected " != *" $release "* ]]; then
  echo "SKIP: KUBIK_CHROOT_RELEASES selects $selected, not $release"
  exit 77
fi

for tool in mmdebstrap:mmdebstrap dpkg-source:dpkg-dev unshare:util-linux flock:util-linux xz:xz-utils; do
  need_tool "${tool%%:*}" "${tool#*:}"
done
sudo=()
if (($(id -u) != 0)); then
  need_tool sudo sudo
  sudo -n true 2>/dev/null || skip_unless_ci "building in a chroot needs root or sudo without a password"
  sudo=(sudo -n)
fi

mirror=http://deb.debian.org/debian
if [[ $(id -u) == 0 ]]; then cache=${KUBIK_CHROOT_CACHE:-/var/cache/kubik/chroots}; else
  cache=${KUBIK_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kubik/chroots}; fi
max_days=${KUBIK_CHROOT_MAX_DAYS:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/kubik-chroot-$release.XXXXXX") || exit 1
logs=$work/logs
mkdir -p "$logs" "$cache/$release-debs/partial" || exit 1
root=$work/root
clean_up_at_exit "logs"
# The chroot belongs to root and is made again in seconds: it goes, as
# root, and only the logs stay when the test fails.
clean_up() {
  [[ -d $root ]] && "${sudo[@]}" rm -rf --one-file-system "$root"
  if ((failed)); then echo "logs kept in $logs"; else rm -rf "$work"; fi
}
failed=1
started=$(now_ms)

# --- the chroot ---------------------------------------------------------------

# Runs of one release share its cache: one at a time makes the chroot or
# has apt fetch into the package cache.
exec {lock}>"$cache/$release.lock" && flock "$lock" || fail "cannot lock $cache/$release.lock"
tarball=$cache/$release.tar
if [[ -n $(find "$tarball" -mtime "-$max_days" 2>/dev/null) ]]; then
  echo "ok: the $release chroot from $(date -u -r "$tarball" '+%F %R') UTC, in $tarball"
else
  # Made beside the old one and moved over it, so a run that stops
  # halfway leaves the cache as it was.
  # Unstable's Release file is valid for a week only, and a mirror that
  # lags behind (or a snapshot of one) serves it past that; its signature
  # is checked all the same. The setting stays in the chroot's apt.conf.d.
  "${sudo[@]}" mmdebstrap --variant=buildd --mode=root --format=tar \
    --aptopt='Acquire::Check-Valid-Until "false"' "$release" "$tarball.new" "$mirror" \
    >"$logs/mmdebstrap.log" 2>&1 && "${sudo[@]}" mv "$tarball.new" "$tarball" ||
    fail "mmdebstrap cannot make the $release chroot:"$'\n'"$(tail -n 20 "$logs/mmdebstrap.log")"
  echo "ok: mmdebstrap made the $release chroot in $((($(now_ms) - started) / 1000)) s: $tarball"
fi
mkdir "$root" && "${sudo[@]}" tar -C "$root" -xpf "$tarball" || fail "cannot unpack $tarball"

# The unprivileged user the package is built as, as a build daemon has one.
builder=2000
"${sudo[@]}" sh -c "echo 'builder:x:$builder:$builder::/nonexistent:/usr/sbin/nologin' >>'$root/etc/passwd' &&
  echo 'builder:x:$builder:' >>'$root/etc/group' && mkdir -m 755 '$root/build'" || fail "cannot add the build user"

# in_chroot [UNSHARE_OPTION...] -- COMMAND...: COMMAND in the chroot, in
# mount and process namespaces of its own, so that /proc, /dev and the
# package cache mounted for it go when it ends.
in_chroot() {
  local options=()
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  "${sudo[@]}" unshare --mount --pid --fork --kill-child "${options[@]}" bash -c '
    root=$1 debs=$2; shift 2
    mount -t proc proc "$root/proc" && mount -t tmpfs -o mode=755 dev "$root/dev" || exit 1
    for node in null zero full random urandom tty; do
      touch "$root/dev/$node" && mount --bind "/dev/$node" "$root/dev/$node" || exit 1
    done
    mkdir "$root/dev/shm" "$root/dev/pts" && mount -t tmpfs -o mode=1777 shm "$root/dev/shm" &&
      ln -s /proc/self/fd "$root/dev/fd" && mount --bind "$debs" "$root/var/cache/apt/archives" || exit 1
    # Without a network, loopback only, as on a build daemon.
    ! command -v ip >/dev/null || ip link set lo up 2>/dev/null
    exec chroot "$root" "$@"' in_chroot "$root" "$cache/$release-debs" "$@"
}
apt_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8)

# --- the source package and what it declares it needs -----------------------

dsc_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
build_source_package "$src" "$work/source" "$version" "$logs/source.log" ||
  fail "dpkg-source cannot build the source package:"$'\n'"$(cat "$logs/source.log")"
dsc=kubik_$dsc_version.dsc
"${sudo[@]}" cp "$work/source/$dsc" "$work/source/kubik_$version.orig.tar.xz" \
  "$work/source/kubik_$dsc_version.debian.tar.xz" "$root/build/" || fail "cannot copy the source package into the chroot"
"${sudo[@]}" cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null

# The chroot is thrown away after the build: dpkg need not sync each file.
deps_started=$(now_ms)
in_chroot -- "${apt_env[@]}" sh -c "apt-get update -q && apt-get build-dep -y -q --no-install-recommends -o DPkg::Options::=--force-unsafe-io /build/$dsc" \
  >"$logs/build-dep.log" 2>&1 ||
  fail "apt-get build-dep cannot install the Build-Depends of $dsc on $release:"$'\n'"$(tail -n 30 "$logs/build-dep.log")"
flock -u "$lock"
installed=$(in_chroot -- dpkg-query -W -f '${binary:Package}\n' | wc -l)
echo "ok: apt-get build-dep installed the Build-Depends of $dsc ($installed packages in the chroot) in $((($(now_ms) - deps_started) / 1000)) s"

# --- the build --------------------------------------------------------------

# Unpacked and built by the build user, in a network namespace of its own,
# with no display in its environment and the tests on.
build_started=$(now_ms)
"${sudo[@]}" chown "$builder:$builder" "$root/build"
in_chroot --net -- chroot --userspec=builder:builder --groups=builder / \
  env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8 TERM=dumb \
  DEB_BUILD_OPTIONS="parallel=${KUBIK_CHROOT_JOBS:-$(nproc)}" \
  sh -c "cd /build && dpkg-source -x $dsc kubik-$version && cd kubik-$version && dpkg-buildpackage -us -uc -b" \
  >"$logs/build.log" 2>&1
status=$?
seconds=$((($(now_ms) - build_started) / 1000))

# ctest's summary inside dh_auto_test: "100% tests passed, 0 tests failed
# out of 212", then the names of those that failed.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/build.log" | tail -n 1)
failures=$(sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$logs/build.log" |
  grep -E '^[[:space:]]+[0-9]+ - ')
if ((status != 0)); then
  if [[ -n $failures ]]; then
    fail "dh_auto_test on $release: $summary; failed:"$'\n'"$failures"$'\n'"(the whole log: $logs/build.log)"
  fi
  step=$(grep -E '^[[:space:]]*(dh_[a-z_]+|debian/rules [a-z-]+|dpkg-[a-z]+)( |$)' "$logs/build.log" | tail -n 1)
  fail "dpkg-buildpackage on $release ended with status $status at '${step## }'; the end of its log:"$'\n'"$(tail -n 40 "$logs/build.log")"
fi
[[ -n $summary ]] || fail "the build on $release ran no tests (no ctest summary in its log)"
# A test that skips in the package build lacks a tool the Build-Depends
# should bring: the build daemon has nothing else.
skipped=$(sed -n '/^The following tests did not run:/,/^$/p' "$logs/build.log" | grep -E '^[[:space:]]+[0-9]+ - ')
[[ -z $skipped ]] || fail "dh_auto_test on $release skipped, for want of what Build-Depends does not declare:"$'\n'"$skipped"
echo "ok: dpkg-buildpackage -us -uc -b on $release as an unprivileged user, offline, built the package in $seconds s"
echo "ok: dh_auto_test on $release: $summary"

# --- the release's own lintian ----------------------------------------------

arch=$(dpkg --print-architecture)
changes=/build/kubik_${dsc_version}_$arch.changes
in_chroot -- "${apt_env[@]}" apt-get install -y -q --no-install-recommends lintian >"$logs/lintian-install.log" 2>&1 ||
  fail "cannot install lintian in the $release chroot:"$'\n'"$(tail -n 20 "$logs/lintian-install.log")"
lintian_version=$(in_chroot -- dpkg-query -W -f '${Version}' lintian)
# Tags that later lintian releases give for what keeps the package
# building on Debian 12: debhelper compat 13 (Debian 12's debhelper has
# 14 only as an experiment, and its lintian says so), Priority: optional
# and Rules-Requires-Root: no, the defaults only from dpkg 1.22.13 on
# (without them Debian 12's packages would carry no Priority, and its build
# would ask for root). And one for what the project does not have yet:
# AppStream 1.x fails the metainfo for its missing <url type="homepage">
# alone (see debian/source/lintian-overrides). Overrides in debian/ cannot
# carry these: Debian 12's and 13's lintian call an override of a tag they
# do not know an error (alien-tag), and one that does not fire unused. So
# each is left out only where this lintian knows it, and never on bookworm.
suppressed=()
for tag in package-uses-old-debhelper-compat-version redundant-priority-optional-field \
  redundant-rules-requires-root-no-field appstream-metadata-validation-failed; do
  [[ $release == bookworm ]] || ! in_chroot -- "${apt_env[@]}" lintian-explain-tags "$tag" >/dev/null 2>&1 ||
    suppressed+=("$tag")
done
suppressed_list=$(IFS=,; echo "${suppressed[*]}")
lint=$(in_chroot -- "${apt_env[@]}" lintian --pedantic --fail-on none ${suppressed_list:+--suppress-tags "$suppressed_list"} "$changes" "/build/$dsc" \
  2>"$logs/lintian.err")
status=$?
complaints=$(grep -vx 'running with root privileges is not recommended!' "$logs/lintian.err")
((status == 0)) && [[ -z $complaints ]] || fail "lintian $lintian_version ended with status $status:"$'\n'"$lint"$'\n'"$complaints"
[[ -z $lint ]] || fail "lintian $lintian_version --pedantic on $release's binary and source packages says:"$'\n'"$lint"
echo "ok: $release's lintian $lintian_version --pedantic is silent on the binary and source packages${suppressed_list:+ (left out: $suppressed_list)}"
in_chroot -- "${apt_env[@]}" lintian --pedantic --show-overrides "$changes" "/build/$dsc" 2>/dev/null | sed -n 's/^O: /overridden: /p'

echo "ok: $release in $((($(now_ms) - started) / 1000)) s"
failed=0
echo PASS
