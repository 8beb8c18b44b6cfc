#pragma once
// A throw-away certificate authority and a server certificate signed by it, made in memory at start so
// the client can verify the local server exactly as it verifies a real one.
#include <string>
#include <vector>

namespace gridlark::testserver {

struct TestCertificates {
    std::string caPem;
    std::string serverCertPem;
    std::string serverKeyPem;

    // p_names: host names and IP addresses the server certificate is valid for.
    static TestCertificates Make(const std::vector<std::string>& p_names);
    // Writes the CA certificate (PEM) for the client's trust settings; false when the file cannot be written.
    bool WriteCaFile(const std::string& p_path) const;
};

}  // namespace gridlark::testserver
