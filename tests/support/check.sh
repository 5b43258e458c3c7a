# The shell tests' one way to report a check: sourced by each, which then
# exits with $fail.
fail=0
check() {  # description, condition result
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi
}
