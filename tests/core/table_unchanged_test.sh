#!/usr/bin/env bash
# The outputs that existed before --horizon, --twilight, --format json and
# --bom came in stay byte for byte as they were: SHA-256 sums of the output
# of minasera-table 1.6 as released (commit da789d6), for three stations (one
# with an indicator, one without, a heliport) in every form they had, the
# whole country and the list.
# Argument: the tool.
set -u
tool=$1
. "$(dirname "$0")/../support/check.sh"

rows=(
  "ef2320891b7195ff5d6c6f24ba66737fd72af41426801e5fc7021833d692cf5b|東京(羽田)|2013"
  "dd9a93bf30f6c7471b9b80a8cce3153696b6c000ab6899e07befe33901e6d61d|東京(羽田)|2016"
  "93488607da2e22b1db7268fbaa42d6c8e27e273824f8eaad0d7f5b7c2a2dcab3|東京(羽田)|--format table 2013"
  "7bf10d3494c22d577a51662b98348d1ee74995b8cd26f01f096d234ec2b862a8|東京(羽田)|--utc 2013"
  "fc4045b2ba8777f3a56aa24b8ea8cc0871f4d16d75bd698c7cb2d03b311836db|東京(羽田)|--format table --utc 2016"
  "014d64aab2836af8180d6fb41695978da1a13c3b08fc3397e8fde95e0d8f29b1|東京(羽田)|--date 2013-06-21"
  "f5d018c95a845d2cab4ec92172929f4bd817f6d042d10c177512d2b78a4ea509|東京(羽田)|--utc --date 2016-02-29"
  "64eb175aab03c05c8029444fbd04d4560cdf484b848adf83a9a6a7210d90321a|阿見|2013"
  "14ebfa73f596b6418fe4ee1c5179978fc22e2f2bde6d80bd13dbf261acccac3d|阿見|2016"
  "42ac0e11b6fac931e7718e48d00e3a811370f9d81081aee0ee9474f0d5f67c1f|阿見|--format table 2013"
  "f0784eb228c9a2a701ca2d33f30f9c21808a12ddc5b39bd0081f3920411de3dd|阿見|--utc 2013"
  "21453a7d6f1fbec52ebedcb5e20c43bdf723dd0bee2060fe994431bc6a300220|阿見|--format table --utc 2016"
  "6e9363689ee081d90b57cf4d3f4ad4fbf204698f8a892fc115827f197d4ef84d|阿見|--date 2013-06-21"
  "a9e3bc9d659cef533105aaa981cd31cc3e137b9a6d95af4e8dfcf9c09ae171ab|阿見|--utc --date 2016-02-29"
  "59066c9944a0a2b317e3f93bd504a075fbe0320411f34adf0c665817ebf6c1ef|館山(H)|2013"
  "039ad9e615acf069615ed6c1b455286ebcf4b4b0b6a52d0f893caff741cdaaba|館山(H)|2016"
  "e0691128c8620fdbbbbf27c50874bfec7e944bfc548de8a6e9be8f84efd7def3|館山(H)|--format table 2013"
  "8406e532f8ce081df389ef17dab3bfd7cc30f3e13fa107c5679669771b7e5b04|館山(H)|--utc 2013"
  "3a1991ed70c7216b2779a350d056cdcfafe3a7d90970ce582c476dea0ad4bbb9|館山(H)|--format table --utc 2016"
  "85aac2491bf94c93ed8053682a45cab697a6d6ef0c25e2fd42979c93592cf7eb|館山(H)|--date 2013-06-21"
  "4edb090de202e1af16c698e6092f8b5d42cec90ebd487b6c7d15c1124af388c7|館山(H)|--utc --date 2016-02-29"
  "c064dbee9d4cd8dd28ba3ad10f25fc6c468f5d4c6c70f77f8c7b8ad0f75aa754||--all 2026"
  "9d3497db16630dddd742d7cdb9c241fe0e80b72ce698a193619384632d3004ee||--utc --all --date 2016-02-29"
  "32e6f98371cba341d4be11b0e742403fd6c2bd5e30d499eb2888a1b6a9925516||--list"
)
for row in "${rows[@]}"; do
  IFS='|' read -r want station options <<<"$row"
  # shellcheck disable=SC2086
  if [ -n "$station" ]; then
    got=$("$tool" "$station" $options | sha256sum | cut -c1-64)
  else
    got=$("$tool" $options | sha256sum | cut -c1-64)
  fi
  [ "$got" = "$want" ]; check "$station $options is byte for byte as before" $?
done
exit $fail
