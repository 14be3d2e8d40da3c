# SPDX-License-Identifier: MIT
# appstreamcli as every Debian release's can judge the metainfo. Source it;
# it defines functions only.

# appstream_validate ARGS...: appstreamcli ARGS (validate or validate-tree,
# --strict), its output in $out. Two findings, each alone, do not fail the
# check, each on the appstreamcli that makes it:
# - AppStream before 1.0 (Debian 12's 0.16) knows no <developer> block,
#   which 1.0 puts in place of the deprecated <developer_name>: its
#   "unknown-tag developer" note.
# - AppStream 1.0 and later (Debian 13 on) warn "url-homepage-missing": the
#   project has no homepage yet, and one is not ours to invent (the README
#   lists it among what an upload must fill in).
appstream_validate() {
  out=$(appstreamcli "$@" 2>&1) && return 0
  local version accepted rest
  version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
  if [[ $version == 0.* ]]; then
    accepted='^ *I: [^ ]+ unknown-tag developer$'
  else
    accepted='^ *W: [^ ]+ url-homepage-missing$'
  fi
  # Everything but the summary lines, the accepted finding, and pedantic notes.
  rest=$(grep -E '^ *[EWI]: ' <<<"$out" | grep -vE "$accepted")
  [[ -z $rest ]] || return 1
  grep -qE "$accepted" <<<"$out"
}
