#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/task.h"
#include "engine/http/http_request.h"
#include "engine/json/json.h"

namespace game {

// The client's one road to the game server's REST API. Holds nothing: repositories make one
// per call and every instance shares the process-wide HTTP client. Failures come back in the
// result (an envelope with `success` false, null text, false), never as an exception.
class ApiClient {
public:
    // The reply envelope {success, message, data}.
    template <class T>
    struct ApiResponse {
        bool success = false;
        std::optional<std::string> message;
        std::optional<T> data;

        BOOST_DESCRIBE_CLASS(ApiResponse, (), (success, message, data), (), ())
    };

    // Failure lines of a request marked DoNotReport are logged as not reportable, so a failed
    // error report cannot cause another report.
    enum class Reporting { Report, DoNotReport };

    // Production or development base, as the server flag says at the moment of the call.
    static std::string GetBaseUrl();

    // One path segment (an id, a name, a page number) made safe to append to a path.
    static std::string EncodePathSegment(std::string_view segment);

    // `endpoint` is the path without a leading "/".
    template <class T>
    engine::Task<ApiResponse<T>> GetAsync(std::string endpoint, Reporting reporting = Reporting::Report) {
        return Exchange<T>(engine::HttpRequest::Get(GetBaseUrl() + "/" + endpoint), reporting);
    }

    // The body is written now, before anything waits: later changes to `data` do not reach a
    // request already made.
    template <class T, class Body>
    engine::Task<ApiResponse<T>> PostAsync(std::string endpoint, const Body& data,
                                           Reporting reporting = Reporting::Report) {
        return Exchange<T>(
            engine::HttpRequest::Post(GetBaseUrl() + "/" + endpoint, engine::json::Write(data)),
            reporting);
    }

    // The reply text (empty when the body is), or none on any failure.
    engine::Task<std::optional<std::string>> DeleteAsync(std::string endpoint,
                                                         Reporting reporting = Reporting::Report);

    // Saves the body of a 2xx reply under `fileName` in the data folder. The file is replaced
    // whole or not at all: a failed download leaves an earlier file as it was.
    engine::Task<bool> DownloadAndSaveFile(std::string endpoint, std::string fileName,
                                           Reporting reporting = Reporting::Report);

private:
    // What a GET or POST reply holds before its payload is read: the body's JSON object, or
    // the failure text (already logged).
    struct CheckedReply {
        std::optional<engine::json::Json> body;
        std::string failure;
    };
    static CheckedReply CheckReply(const char* verb, const std::string& url,
                                   const engine::HttpResponse& reply, Reporting reporting);
    static std::string ShapeFailure(const std::string& readerError, Reporting reporting);
    static void LogStatusError(const char* verb, const std::string& url,
                               const engine::HttpResponse& reply, Reporting reporting);
    static engine::Task<engine::HttpResponse> Send(engine::HttpRequest request);

    template <class T>
    static ApiResponse<T> Failure(std::string message) {
        ApiResponse<T> envelope;
        envelope.message = std::move(message);
        return envelope;
    }

    template <class T>
    struct IsList : std::false_type {};
    template <class E, class A>
    struct IsList<std::vector<E, A>> : std::true_type {};

    static void LogLeftOut(const char* verb, const std::string& url, size_t index, const std::string& why);

    // A list payload is read element by element: one record the client cannot read (a value
    // out of its type's range, say) is left out with a warning instead of hiding all the others.
    template <class T>
    static bool ReadList(const char* verb, const std::string& url, const engine::json::Json& body,
                         ApiResponse<T>& envelope, std::string& error) {
        ApiResponse<engine::json::Json> raw;
        raw.success = envelope.success;
        if (!engine::json::Read(body, raw, {}, &error)) return false;
        envelope.success = raw.success;
        envelope.message = std::move(raw.message);
        if (!raw.data || raw.data->is_null()) return true;
        if (!raw.data->is_array()) {
            if (engine::json::Read(*raw.data, envelope.data, {}, &error)) return true;
            error = "data: " + error;
            return false;
        }
        T list;
        list.reserve(raw.data->size());
        for (size_t i = 0; i < raw.data->size(); ++i) {
            const engine::json::Json& element = (*raw.data)[i];
            typename T::value_type value{};
            std::string why;
            // A null element is a default record, as it is inside any list.
            if (!element.is_null() && !engine::json::Read(element, value, {}, &why)) {
                LogLeftOut(verb, url, i, why);
                continue;
            }
            list.push_back(std::move(value));
        }
        envelope.data = std::move(list);
        return true;
    }

public:
    // The envelope of one GET or POST reply, exactly as the requests return it (failures logged);
    // a pure function of the reply, so fuzzing reaches it without a server.
    template <class T>
    static ApiResponse<T> ReadEnvelope(const char* verb, const std::string& url,
                                       const engine::HttpResponse& reply, Reporting reporting) {
        CheckedReply checked = CheckReply(verb, url, reply, reporting);
        if (!checked.body) return Failure<T>(std::move(checked.failure));
        ApiResponse<T> envelope;
        // A 2xx reply is a success unless its body says "success": false; any other status
        // is a failure whatever the body says. Message and data are kept either way.
        envelope.success = reply.IsSuccessStatus();
        std::string error;
        bool read = false;
        if constexpr (IsList<T>::value) {
            read = ReadList(verb, url, *checked.body, envelope, error);
        } else {
            read = engine::json::Read(*checked.body, envelope, {}, &error);
        }
        if (!read) return Failure<T>(ShapeFailure(error, reporting));
        if (!reply.IsSuccessStatus()) {
            envelope.success = false;
            LogStatusError(verb, url, reply, reporting);
        }
        return envelope;
    }

private:
    template <class T>
    static engine::Task<ApiResponse<T>> Exchange(engine::HttpRequest request, Reporting reporting) {
        engine::HttpResponse reply = co_await Send(request);
        co_return ReadEnvelope<T>(engine::ToString(request.method), request.url, reply, reporting);
    }
};

}  // namespace game
