// The libcurl client against a real server on loopback: answers polled without blocking, and
// what a hostile or broken server hands in (huge, endless, silent, redirected off http).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "CurlHttp.h"
#include "DeferredHttp.h"
#include "LoopbackServer.h"
#include "MemoryLog.h"

using namespace cardorin;
using cardorin::testing::LoopbackServer;

namespace {

using Clock = std::chrono::steady_clock;

// Polls as the game does, a frame at a time, up to a wall-clock limit.
bool PollUntilDone(const HttpRequest& request, std::chrono::milliseconds limit) {
  // The steady clock is not moved by changes to the system time, so the limit holds.
  const auto end = Clock::now() + limit;
  while (!request.Done() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Asked once more after the loop, so an answer that came in during the last sleep still counts.
  return request.Done();
}

// Each route plays one kind of server behaviour, and all are registered before the server starts.
// Every test gets a server and a log of its own, so counts of log lines concern that test alone.
class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto& s = server.server();
    // The answer repeats the `lang` parameter, which shows a test that its query string reached
    // the server.
    s.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("picture.png|market://details?id=x " + req.get_param_value("lang"),
                      "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // The handler does not return until the server is stopped, so the client never gets an answer
    // and only its own limits can end the transfer.
    s.Get("/silent",
          [this](const httplib::Request&, httplib::Response&) { server.HoldUntilStopped(); });
    s.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
      // Both huge routes offer 1 GiB. The last argument sets whether the length is declared: with
      // it a client can refuse early, without it it has to count what arrives.
      LoopbackServer::StreamZeros(res, size_t{1} << 30, false);
    });
    s.Get("/huge-declared", [](const httplib::Request&, httplib::Response& res) {
      LoopbackServer::StreamZeros(res, size_t{1} << 30, true);
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    s.Get("/to-text", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/text?lang=de");
    });
    server.Start();
  }

  LoopbackServer server;
  // Clients get this log by address. They are locals of the tests, so they are gone before the
  // fixture and its log are.
  MemoryLog log{false};
};

TEST_F(HttpTest, AnswersArrivePolledFrameByFrameAndRedirectsWithinHttpAreFollowed) {
  CurlHttp http(&log);
  auto request = http.Get(server.Url() + "/text?lang=pt");
  ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(10)));
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Text(), "picture.png|market://details?id=x pt");

  auto redirected = http.Get(server.Url() + "/to-text");
  ASSERT_TRUE(PollUntilDone(*redirected, std::chrono::seconds(10)));
  // The "de" at the end can only come from the redirect's target, so the second request was really
  // made.
  EXPECT_EQ(redirected->Text(), "picture.png|market://details?id=x de");

  auto missing = http.Get(server.Url() + "/missing");
  ASSERT_TRUE(PollUntilDone(*missing, std::chrono::seconds(10)));
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_TRUE(missing->Body().empty()) << "an error answer's body is not handed on";
  EXPECT_NE(missing->Error().find("404"), std::string::npos);
}

TEST_F(HttpTest, OversizedAnswersAreCutOffWhetherOrNotTheyDeclareTheirLength) {
  HttpLimits limits;
  // 1 << 20 is the 1048576 bytes named in the expected error, and the answers on offer are 1024
  // times as large.
  limits.maxBytes = 1 << 20;
  CurlHttp http(&log, limits);
  for (const char* path : {"/huge-chunked", "/huge-declared"}) {
    auto request = http.Get(server.Url() + path);
    ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(20))) << path;
    EXPECT_FALSE(request->Succeeded()) << path;
    // What arrived before the cut-off is dropped too, so a caller never sees part of an answer.
    EXPECT_TRUE(request->Body().empty()) << path;
    EXPECT_NE(request->Error().find("larger than 1048576 bytes"), std::string::npos)
        << path << ": " << request->Error();
  }
}

TEST_F(HttpTest, ASilentServerTimesOutWithoutEverBlockingThePoller) {
  HttpLimits limits;
  // Far below the 10 s the test is willing to poll, so it is the client's own limit that ends the
  // request, and the error text names it.
  limits.totalTimeoutMs = 300;
  CurlHttp http(&log, limits);
  auto request = http.Get(server.Url() + "/silent");
  const auto before = Clock::now();
  EXPECT_FALSE(request->Done());
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(50)) << "a poll returns at once";
  ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(10)));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_NE(request->Error().find("within 300 ms"), std::string::npos) << request->Error();
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetchedEvenThroughARedirect) {
  CurlHttp http(&log);
  // The first address is plain http and fails only at its redirect, so the scheme has to be
  // checked at each hop. The others fail on the address they are given, the last because it has no
  // scheme or host.
  for (const std::string& url : {server.Url() + "/to-file", std::string("file:///etc/passwd"),
                                 std::string("ftp://127.0.0.1/x"), std::string("/relative")}) {
    auto request = http.Get(url);
    ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(10))) << url;
    EXPECT_FALSE(request->Succeeded()) << url;
    // Looks for the file's content itself, so the test would also notice a failed request that
    // still handed on what it had read.
    EXPECT_EQ(request->Text().find("root:"), std::string::npos) << url;
  }
  const auto lines = log.Lines();
  EXPECT_EQ(lines.size(), 4u) << "each failure is one line in the log";
  EXPECT_TRUE(IsHttpUrl("HTTPS://example.com/a"));
  EXPECT_FALSE(IsHttpUrl("market://details?id=x"));
}

TEST_F(HttpTest, ARequestReleasedEarlyOrAClientEndingMidTransferLeavesNothingRunning) {
  // Held by pointer so that the test can end the client while a transfer is still going on.
  auto http = std::make_unique<CurlHttp>(&log);
  auto dropped = http->Get(server.Url() + "/silent");
  // Dropping a request is how a caller gives it up; the client must cope with the transfer still
  // being under way.
  dropped.reset();
  auto held = http->Get(server.Url() + "/silent");
  const auto before = Clock::now();
  http.reset();
  // Waiting for the silent server would last the whole 30 s transfer limit; the bound is far from
  // both that and a loaded machine's slowness.
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(15)) << "ending does not wait for servers";
  EXPECT_FALSE(held->Done());  // still safe to poll after the client has gone
}

// The game's client: libcurl from its module, made on a thread of its own at the first request.
TEST_F(HttpTest, RequestsAskedBeforeTheDeferredClientIsLoadedAreHandedToItOnceItIs) {
  // The promise is a gate: the client cannot be made before set_value below, so both requests are
  // certain to come first. A shared_future can be copied, and so can the lambda that holds it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  DeferredHttp http(&log, [this, released](std::string& error) {
    released.wait();
    return LoadCurlHttp(&log, {}, error);
  });
  auto first = http.Get(server.Url() + "/text?lang=pt");
  auto second = http.Get(server.Url() + "/missing");
  // Reaching this line already shows that Get does not wait for the client. If it did, the test
  // would hang, because the gate is opened further down on this same thread.
  EXPECT_FALSE(first->Done()) << "nothing is done before the client is there";
  release.set_value();
  ASSERT_TRUE(PollUntilDone(*first, std::chrono::seconds(10)));
  EXPECT_TRUE(first->Succeeded());
  EXPECT_EQ(first->Text(), "picture.png|market://details?id=x pt");
  ASSERT_TRUE(PollUntilDone(*second, std::chrono::seconds(10)));
  EXPECT_NE(second->Error().find("404"), std::string::npos) << second->Error();
  auto later = http.Get(server.Url() + "/to-file");
  ASSERT_TRUE(PollUntilDone(*later, std::chrono::seconds(10)));
  EXPECT_FALSE(later->Succeeded()) << "the module's client keeps its http-only rule";
}

TEST_F(HttpTest, AClientThatCannotBeMadeFailsEachRequestWithTheReasonAndALogLine) {
  // A factory reports failure by returning null and putting the reason into `error`; that reason
  // has to reach both the request and the log.
  DeferredHttp http(&log, [](std::string& error) -> std::unique_ptr<Http> {
    error = "libcardorin_curl.so is missing";
    return nullptr;
  });
  auto request = http.Get(server.Url() + "/text");
  ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(10)));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_TRUE(request->Body().empty());
  EXPECT_NE(request->Error().find("libcardorin_curl.so is missing"), std::string::npos)
      << request->Error();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("GET " + server.Url() + "/text failed"), std::string::npos)
      << log.Lines()[0];
}

TEST_F(HttpTest, ARequestOutlivingADeferredClientClosedWhileItLoadedIsSafeToPoll) {
  // Declared outside the block so that it outlives the client, which is closed at the block's end,
  // perhaps before its loading is over.
  std::unique_ptr<HttpRequest> orphan;
  {
    DeferredHttp http(&log, [](std::string& error) { return LoadCurlHttp(nullptr, {}, error); });
    orphan = http.Get(server.Url() + "/silent");
  }
  // The result is not checked, since how far the loading got depends on timing. What counts is
  // that the call returns and that the request has not succeeded.
  orphan->Done();
  EXPECT_FALSE(orphan->Succeeded());
}

}  // namespace
