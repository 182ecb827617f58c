#include "core/platform/http_url.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(HttpUrl, ParsesWhatAPageMayHoldIntoWhatIsSent) {
  struct Case {
    const char* text;
    const char* sent;  // nullptr: not an http address
  } cases[] = {
      {"http://Example.COM", "http://example.com/"},
      {"HTTPS://example.com:443/a?b=1#frag", "https://example.com/a?b=1"},
      {"http://example.com:8080?q", "http://example.com:8080/?q"},
      {"http://user:secret@example.com/x", "http://example.com/x"},
      {"  http://example.com/a b\t", "http://example.com/a%20b"},
      {"http://example.com/caf\xC3\xA9/\"<x>|", "http://example.com/caf%C3%A9/%22%3Cx%3E%7C"},
      {"http://example.com/100%25/50%/%zz", "http://example.com/100%25/50%25/%25zz"},
      {"http://[::1]:8000/", "http://[::1]:8000/"},
      {"http://127.0.0.1:80/", "http://127.0.0.1/"},
      {"ftp://example.com/", nullptr},
      {"http:/example.com/", nullptr},
      {"http:///path", nullptr},
      {"http://example.com:0/", nullptr},
      {"http://example.com:65536/", nullptr},
      {"http://example.com:8x/", nullptr},
      {"http://exa mple.com/", nullptr},
      {"http://[::1/", nullptr},
      {"mailto:someone@example.com", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<HttpUrl> url = ParseHttpUrl(c.text);
    ASSERT_EQ(url.has_value(), c.sent != nullptr) << c.text;
    if (url) {
      EXPECT_EQ(url->Text(), c.sent) << c.text;
    }
  }
}

TEST(HttpUrl, ResolvesLocationsAgainstTheAddressAsked) {
  const HttpUrl base = *ParseHttpUrl("http://a.example/b/c/d;p?q");
  struct Case {
    const char* reference;
    const char* result;
  } cases[] = {
      {"g", "http://a.example/b/c/g"},
      {"./g", "http://a.example/b/c/g"},
      {"g/", "http://a.example/b/c/g/"},
      {"/g", "http://a.example/g"},
      {"//g.example/x", "http://g.example/x"},
      {"?y", "http://a.example/b/c/d;p?y"},
      {"g?y", "http://a.example/b/c/g?y"},
      {"#s", "http://a.example/b/c/d;p?q"},
      {"", "http://a.example/b/c/d;p?q"},
      {".", "http://a.example/b/c/"},
      {"..", "http://a.example/b/"},
      {"../g", "http://a.example/b/g"},
      {"../../../g", "http://a.example/g"},
      {"/./g/.", "http://a.example/g/"},
      {"g/../h", "http://a.example/b/c/h"},
      {"HTTPS://Other.example:8443/z", "https://other.example:8443/z"},
      {"ftp://a.example/", nullptr},
      {"mailto:x@a.example", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<HttpUrl> url = ResolveHttpReference(base, c.reference);
    ASSERT_EQ(url.has_value(), c.result != nullptr) << c.reference;
    if (url) {
      EXPECT_EQ(url->Text(), c.result) << c.reference;
    }
  }
}

TEST(HttpUrl, LoopbackHostsAreKnownWithoutLookingThemUp) {
  for (const char* host : {"localhost", "127.0.0.1", "127.255.0.9", "::1", "0:0:0:0:0:0:0:1"})
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  for (const char* host : {"example.com", "127.1", "127.0.0.256", "128.0.0.1", "localhost.example",
                           "127.0.0.1.example", "0127.0.0.1", "::2", "", "10.0.0.1"})
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace qvn
