/*
 * Makes a certificate authority and a server certificate with OpenSSL and hands them out as PEM
 * texts. Both certificates start from the same unsigned template, then get an issuer, their
 * extensions and last the signature by the authority's key. The authority is completed first,
 * because the server certificate takes its issuer name and key identifier from it. The authority's
 * private key is dropped when Make returns, so nothing further can be signed with it.
 */
#include "TestCertificates.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace gridlark::testserver {

namespace {

// Turns an OpenSSL free function into a unique_ptr deleter without storing a function pointer, so
// the handles below are released also when Require throws.
template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;

void Require(bool p_ok, const char* p_what) {
    if (!p_ok) throw std::runtime_error(std::string("test certificates: ") + p_what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Require(key != nullptr, "key generation failed");
    return key;
}

bool IsAddress(const std::string& p_name) {
    // Sixteen bytes hold an IPv6 address, the larger of the two forms; only whether parsing
    // succeeds matters, the bytes are dropped.
    unsigned char buffer[16];
    return inet_pton(AF_INET, p_name.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, p_name.c_str(), buffer) == 1;
}

// p_value is in OpenSSL's configuration syntax. Values such as "hash" and "keyid" are computed
// from the certificates in the context, so p_cert must already have its public key and p_issuer
// its own key identifier. For the self-signed authority both are the same certificate.
void AddExtension(X509* p_cert, X509* p_issuer, int p_nid, const std::string& p_value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, p_issuer, p_cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, p_nid, p_value.c_str());
    Require(extension != nullptr, "bad extension");
    // The certificate takes a copy, so the extension made here is still ours to free.
    X509_add_ext(p_cert, extension, -1);
    X509_EXTENSION_free(extension);
}

CertPtr NewCertificate(EVP_PKEY* p_key, const std::string& p_commonName) {
    CertPtr cert(X509_new());
    Require(cert != nullptr, "certificate allocation failed");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it; the
    // end is seven days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), p_key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(p_commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string ToPem(X509* p_cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), p_cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string ToPem(EVP_PKEY* p_key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), p_key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

}  // namespace

TestCertificates TestCertificates::Make(const std::vector<std::string>& p_names) {
    KeyPtr caKey = NewKey();
    CertPtr ca = NewCertificate(caKey.get(), "Gridlark Test CA");
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be there before the server certificate is built, whose authority key identifier is
    // copied from it.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // The signature covers the whole content, so any change to the certificate has to come before
    // this.
    Require(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "CA signing failed");

    KeyPtr serverKey = NewKey();
    CertPtr server = NewCertificate(serverKey.get(), p_names.empty() ? "localhost" : p_names.front());
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    std::string alternativeNames;
    for (const std::string& name : p_names) {
        if (!alternativeNames.empty()) alternativeNames += ",";
        alternativeNames += (IsAddress(name) ? "IP:" : "DNS:") + name;
    }
    // Without names the certificate carries only the common name "localhost", as an empty
    // extension value would be refused.
    if (!alternativeNames.empty())
        AddExtension(server.get(), ca.get(), NID_subject_alt_name, alternativeNames);
    Require(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signing failed");

    return TestCertificates{ToPem(ca.get()), ToPem(server.get()), ToPem(serverKey.get())};
}

bool TestCertificates::WriteCaFile(const std::string& p_path) const {
    std::ofstream out(p_path, std::ios::binary | std::ios::trunc);
    out << caPem;
    // Flushing before the check brings out write errors that buffering would hide until the stream
    // closes; a failed open also ends here as false.
    return static_cast<bool>(out.flush());
}

}  // namespace gridlark::testserver
