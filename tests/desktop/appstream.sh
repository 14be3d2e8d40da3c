# SPDX-License-Identifier: MIT
# appstreamcli as every Debian release's can judge the metainfo. Source it;
# it defines functions only.

# appstream_validate ARGS...: appstreamcli ARGS (validate or validate-tree,
# --strict), its output in $out. AppStream before 1.0 (Debian 12's 0.16)
# knows no <developer> block, which 1.0 puts in place of the deprecated
# <developer_name>; with such an appstreamcli its "unknown-tag developer"
# note, and nothing else, does not fail the check.
appstream_validate() {
  out=$(appstreamcli "$@" 2>&1) && return 0
  local version rest
  version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
  [[ $version == 0.* ]] || return 1
  # Everything but the summary lines, that note, and pedantic notes.
  rest=$(grep -E '^ *[EWI]: ' <<<"$out" | grep -vE '^ *I: [^ ]+ unknown-tag developer$')
  [[ -z $rest ]] || return 1
  grep -qE '^ *I: [^ ]+ unknown-tag developer$' <<<"$out"
}
