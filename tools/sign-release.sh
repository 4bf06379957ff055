#!/usr/bin/env bash
# Signs a release of the program for the update server (Ed25519, OpenSSL 3).
#   sign-release.sh keygen PRIVATE_KEY.pem     makes a new key pair; prints the PublicKey line for
#                                              service.ini [Update]. Keep the private key off the repository.
#   sign-release.sh sign PRIVATE_KEY.pem PROGRAM STAMP
#                                              signs the program together with its version stamp (YYYYMMDDHH)
#                                              and writes, beside PROGRAM, PROGRAM.sig and the version file
#                                              norvafilemanager.ini naming that stamp. Put the three on the
#                                              update server: norvafilemanager.exe, norvafilemanager.exe.sig
#                                              and norvafilemanager.ini.
# The signature covers the release manifest below, never the program alone, so that a stamp travels only
# with the program it was released with.
set -euo pipefail

usage() {
  sed -n '2,12p' "$0" >&2
  exit 2
}

public_key_line() {
  printf 'PublicKey=%s\n' "$(openssl pkey -in "$1" -pubout -outform DER | base64 -w0)"
}

# STAMP: true for ten digits naming a real date and hour.
valid_stamp() {
  [[ $1 =~ ^[0-9]{10}$ ]] || return 1
  [ "$(date -u -d "${1:0:8}" +%Y%m%d 2>/dev/null)" = "${1:0:8}" ] && [ "${1:8:2}" -lt 24 ]
}

# STAMP SHA256: the text the signature covers.
manifest() {
  printf 'NorvaFileManager release\nprogram=norvafilemanager.exe\nstamp=%s\nsha256=%s\n' "$1" "$2"
}

# PROGRAM: its SHA-256 in hex. The program is read from standard input, so that no file name (which
# sha256sum escapes when it holds a backslash or a line break) enters the output.
program_sha256() {
  sha256sum <"$1" | cut -d' ' -f1
}

# PROGRAM: the same digest by a second tool, to check the signed result as the client will see it.
program_sha256_check() {
  openssl dgst -sha256 -r <"$1" | cut -d' ' -f1
}

fail() {
  echo "sign-release.sh: $*" >&2
  exit 1
}

case "${1:-}" in
keygen)
  key=${2:-}
  [ -n "$key" ] || usage
  if [ -e "$key" ]; then
    echo "$key exists; not overwritten" >&2
    exit 1
  fi
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$key")
  public_key_line "$key"
  ;;
sign)
  key=${2:-} program=${3:-} stamp=${4:-}
  { [ -n "$key" ] && [ -n "$program" ] && [ -n "$stamp" ]; } || usage
  if ! valid_stamp "$stamp"; then
    echo "$stamp is not a version stamp YYYYMMDDHH" >&2
    exit 1
  fi
  [ -f "$program" ] || fail "$program is not a file"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  sha=$(program_sha256 "$program")
  [[ $sha =~ ^[0-9a-f]{64}$ ]] || fail "no SHA-256 of $program (got '$sha'); nothing signed"
  manifest "$stamp" "$sha" >"$work/manifest"
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$work/manifest" -out "$work/signature"
  # The client builds the manifest from the program it downloaded: check the signature against one built
  # the same way, anew, and sign nothing that would not verify there.
  openssl pkey -in "$key" -pubout -out "$work/public.pem"
  manifest "$stamp" "$(program_sha256_check "$program")" >"$work/check"
  if ! openssl pkeyutl -verify -rawin -pubin -inkey "$work/public.pem" -in "$work/check" \
    -sigfile "$work/signature" >/dev/null 2>&1; then
    fail "the signature does not verify against $program; nothing written"
  fi
  cp "$work/signature" "$program.sig"
  printf '[SYSTEM]\r\nLASTUPDATETIME=%s\r\n' "$stamp" >"$(dirname "$program")/norvafilemanager.ini"
  echo "Signed: $program.sig for stamp $stamp; version file: $(dirname "$program")/norvafilemanager.ini"
  public_key_line "$key"
  ;;
*)
  usage
  ;;
esac
