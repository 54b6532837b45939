#!/bin/sh
# The caller check on a small tree of its own: a function only tests call, one that only calls
# itself, one named only in a comment and a string, and one only a member of the same name uses are
# each reported by name; a function the program calls, or whose address the platform takes, is not.
# Usage: check-callers-test.sh CHECK
set -eu
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/platform/include/win32" "$root/platform/core" "$root/app" "$root/tests"

cat >"$root/platform/include/win32/Api.h" <<'H'
BOOL WINAPI Called(HWND hWnd);
BOOL WINAPI ByAddress();
BOOL WINAPI OnlyTested(HWND hWnd);
BOOL WINAPI OnlyItself(HMENU hMenu);
BOOL WINAPI OnlyMentioned();
BOOL WINAPI OnlyMember();
H
cat >"$root/platform/core/Api.cpp" <<'C'
BOOL WINAPI Called(HWND hWnd) { return hWnd != nullptr; }
BOOL WINAPI ByAddress() { return TRUE; }
BOOL WINAPI OnlyTested(HWND) { return TRUE; }
BOOL WINAPI OnlyItself(HMENU hMenu)
{
    for (HMENU child : Children(hMenu)) {
        OnlyItself(child);
    }
    return TRUE;
}
BOOL WINAPI OnlyMentioned() { return TRUE; }
BOOL WINAPI OnlyMember() { return TRUE; }
auto table = &ByAddress;
C
cat >"$root/app/Main.cpp" <<'C'
// OnlyMentioned() is named here, in a comment,
const char* text = "and OnlyMentioned() in a string";
/* and OnlyTested(hwnd) in a block comment */
int Run(Backend& backend)
{
    backend.OnlyMember();
    Backend::OnlyMember();
    return Called(nullptr);
}
C
cat >"$root/tests/ApiTest.cpp" <<'C'
TEST(Api, Works) { EXPECT_TRUE(OnlyTested(nullptr)); }
C

fail() { echo "FAIL: $*"; exit 1; }

if "$check" "$root" >"$root/out" 2>&1; then
  cat "$root/out"; fail "the check passed a tree with uncalled functions"
fi
cat "$root/out"
for name in OnlyTested OnlyItself OnlyMentioned OnlyMember; do
  grep -q "platform/include/win32/Api.h: $name is declared but nothing that ships calls it" "$root/out" ||
    fail "$name is not reported"
done
for name in Called ByAddress; do
  ! grep -q "\b$name\b" "$root/out" || fail "$name is reported, but it is used"
done

# With the uncalled functions gone, the tree passes.
sed -i '/Only/d' "$root/platform/include/win32/Api.h"
"$check" "$root" || fail "the check fails a tree whose functions are all used"
echo PASS
