#!/usr/bin/env bash
# Signs a release of the program for the update server (Ed25519, OpenSSL 3).
#   sign-release.sh keygen PRIVATE_KEY.pem     makes a new key pair; prints the PublicKey line for
#                                              service.ini [Update]. Keep the private key off the repository.
#   sign-release.sh sign PRIVATE_KEY.pem PROGRAM
#                                              writes PROGRAM.sig beside PROGRAM and checks it. Put both on
#                                              the update server: norvafilemanager.exe and norvafilemanager.exe.sig.
set -euo pipefail

usage() {
  sed -n '2,7p' "$0" >&2
  exit 2
}

public_key_line() {
  printf 'PublicKey=%s\n' "$(openssl pkey -in "$1" -pubout -outform DER | base64 -w0)"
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
  key=${2:-} program=${3:-}
  { [ -n "$key" ] && [ -n "$program" ]; } || usage
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$program" -out "$program.sig"
  pub=$(mktemp)
  trap 'rm -f "$pub"' EXIT
  openssl pkey -in "$key" -pubout -out "$pub"
  openssl pkeyutl -verify -rawin -pubin -inkey "$pub" -in "$program" -sigfile "$program.sig" >/dev/null
  echo "Signed: $program.sig"
  public_key_line "$key"
  ;;
*)
  usage
  ;;
esac
