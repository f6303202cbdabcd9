#!/bin/sh
# make_keys.sh <folder> <password>: a code-signing certificate with its key as PFX and as
# PVK with SPC, all under the password, and a time-stamp authority for timestamp_server.py.
set -e
cd "$1"
pw="$2"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvane Test Signer" \
    -addext extendedKeyUsage=codeSigning -keyout signer.key -out signer.pem 2>/dev/null
openssl pkcs12 -export -inkey signer.key -in signer.pem -out signer.pfx -passout "pass:$pw"
openssl rsa -in signer.key -outform PVK -out signer.pvk -passout "pass:$pw" \
    -provider legacy -provider default 2>/dev/null
openssl crl2pkcs7 -nocrl -certfile signer.pem -outform DER -out signer.spc
openssl x509 -in signer.pem -noout -fingerprint -sha1 | sed 's/.*=//' > signer.sha1
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvane Test TSA" \
    -addext "extendedKeyUsage=critical,timeStamping" -keyout tsa.key -out tsa.pem 2>/dev/null
echo 01 > serial
cat > ts.cnf <<CNF
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $PWD/serial
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha1, sha256
accuracy = secs:1
ordering = no
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha1
CNF
