// The one way to include cpp-httplib. The system's library is built with HTTPS (OpenSSL), so its
// classes must be seen with that option everywhere, or their layout would differ between files.
#pragma once

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>
