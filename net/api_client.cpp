/*
 * Does the parts of server traffic that do not depend on a payload type: addresses, sending,
 * judging replies and logging failures. CheckReply takes a finished reply and gives back either a
 * JSON object or a failure text. DeleteAsync and DownloadAndSaveFile send their own requests and
 * signal failure as nullopt or false. Errors go through LogError, which passes on whether they
 * should be reported, and reply bodies are put through QuoteForLog before they are logged.
 */
#include "net/api_client.h"

#include <fmt/format.h>

#include "net/game_settings.h"
#include "engine/core/log.h"
#include "engine/http/http_client.h"
#include "engine/platform/data_folder.h"
#include "net/log_quote.h"

namespace game {
namespace {

constexpr const char* kConnectionError = "Connection error: ";

void LogError(const std::string& line, ApiClient::Reporting reporting) {
    engine::Log::Error(line, reporting == ApiClient::Reporting::Report);
}

bool IsBlank(std::string_view text) {
    // The search also gives npos for empty text, so an empty body counts as blank like one of
    // spaces and line breaks.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

const char* KindOf(const engine::json::Json& json) {
    if (json.is_array()) return "an array";
    if (json.is_string()) return "a string";
    if (json.is_boolean()) return "a boolean";
    if (json.is_number()) return "a number";
    return "not an object";
}

}  // namespace

std::string ApiClient::GetBaseUrl() { return GameSettings::Current().ApiBaseUrl(); }

// Bytes outside the unreserved set become '%' and two upper-case hex digits: a space gives "%20"
// and "/" gives "%2F", so a segment cannot add a path step. Characters of several UTF-8 bytes are
// encoded byte by byte.
std::string ApiClient::EncodePathSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // "." and ".." would be taken as path steps and folded away before the server saw them.
    bool onlyDots = !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(segment.size());
    for (char ch : segment) {
        // Plain char may be signed; the unsigned value keeps both indexes into kHex between 0 and
        // 15.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

engine::Task<engine::HttpResponse> ApiClient::Send(engine::HttpRequest request) {
    return engine::HttpClient::Shared().SendAsync(std::move(request));
}

// Tests run from the outside in: transport, empty body, JSON syntax, then object. The body is set
// only when all pass; otherwise `failure` holds the text. An object sent with a failure status
// passes too, so the status is left for the caller to judge.
ApiClient::CheckedReply ApiClient::CheckReply(const char* verb, const std::string& url,
                                              const engine::HttpResponse& reply,
                                              Reporting reporting) {
    CheckedReply checked;
    auto fail = [&](std::string description) {
        checked.failure = kConnectionError + QuoteForLog(description);
        LogError(checked.failure, reporting);
        return checked;
    };
    if (!reply.completed) return fail(reply.error);

    std::optional<engine::json::Json> json;
    std::string parseError;
    if (!IsBlank(reply.body)) {
        json = engine::json::ParseJson(reply.body, &parseError);
        if (!json) return fail("the reply is not JSON: " + parseError);
    }
    if (!json || json->is_null()) {
        // Nothing to read; a failure status still gets its own line, with the body it sent.
        checked.failure = std::string(kConnectionError) +
                          (json ? "the reply body is null" : "the reply body is empty") +
                          " (status " + std::to_string(reply.status) + ")";
        // The failure text is set for either status, since an empty reply holds no envelope; only
        // the log line differs. A 204 logs that text, while a 500 logs the verb, the address and
        // the body.
        if (reply.IsSuccessStatus()) {
            LogError(checked.failure, reporting);
        } else {
            LogStatusError(verb, url, reply, reporting);
        }
        return checked;
    }
    if (!json->is_object()) return fail(std::string("the reply is ") + KindOf(*json) + ", not an envelope");
    checked.body = std::move(json);
    return checked;
}

// Logs the same line it returns, so the caller's failure text and the log agree.
std::string ApiClient::ShapeFailure(const std::string& readerError, Reporting reporting) {
    std::string line = kConnectionError + QuoteForLog("the reply is not an envelope: " + readerError);
    LogError(line, reporting);
    return line;
}

// Takes no Reporting because it writes a warning, not an error.
void ApiClient::LogLeftOut(const char* verb, const std::string& url, size_t index, const std::string& why) {
    engine::Log::Warning(fmt::format("{} {}: list element {} left out: {}", verb, url, index, why));
}

void ApiClient::LogStatusError(const char* verb, const std::string& url,
                               const engine::HttpResponse& reply, Reporting reporting) {
    LogError(std::string("Error ") + verb + " " + url + ": " + QuoteForLog(reply.body), reporting);
}

// The text is taken by value: the coroutine then owns it across the co_await, where a reference to
// a caller's temporary could dangle.
engine::Task<std::optional<std::string>> ApiClient::DeleteAsync(std::string endpoint,
                                                                Reporting reporting) {
    std::string url = GetBaseUrl() + "/" + endpoint;
    engine::HttpResponse reply = co_await Send(engine::HttpRequest::Delete(url));
    if (!reply.completed) {
        LogError(kConnectionError + QuoteForLog(reply.error), reporting);
        co_return std::nullopt;
    }
    if (!reply.IsSuccessStatus()) {
        LogStatusError("DELETE", url, reply, reporting);
        co_return std::nullopt;
    }
    // Success may carry an empty body, so callers must tell failure by nullopt and not by empty
    // text.
    co_return std::move(reply.body);
}

engine::Task<bool> ApiClient::DownloadAndSaveFile(std::string endpoint, std::string fileName,
                                                  Reporting reporting) {
    std::string url = GetBaseUrl() + "/" + endpoint;
    // The captured references point into the coroutine's own frame, so they stay valid after the
    // co_await below.
    auto failed = [&](const std::string& description) {
        LogError("Connection error while downloading " + url + ": " + QuoteForLog(description),
                 reporting);
    };
    // The name comes from callers and server replies: it must stay inside the data folder.
    if (!engine::DataFolder::IsValidName(fileName)) {
        failed("not a plain file name: \"" + fileName + "\"");
        co_return false;
    }
    engine::HttpResponse reply = co_await Send(engine::HttpRequest::Get(url));
    if (!reply.completed) {
        failed(reply.error);
        co_return false;
    }
    // Without this test the text of an error reply would be saved as the file's content. The
    // failures up to here return before the write, so they leave a file saved earlier as it was.
    if (!reply.IsSuccessStatus()) {
        LogError(fmt::format("Failed to download {0}: {1} - {2}", url, reply.status,
                             QuoteForLog(reply.body)),
                 reporting);
        co_return false;
    }
    engine::DataFolder& folder = engine::DataFolder::Current();
    if (!folder.WriteText(fileName, reply.body)) {
        failed("cannot write " + folder.PathOf(fileName).string());
        co_return false;
    }
    engine::Log::Info("File downloaded and saved: " + fileName + " to " + folder.PathOf(fileName).string());
    co_return true;
}

}  // namespace game
