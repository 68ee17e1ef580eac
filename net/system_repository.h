#pragma once
#include <string>

#include "engine/core/task.h"
#include "engine/json/json.h"
#include "net/api_client.h"
#include "net/database_versions_entity.h"
#include "net/handle_error_dto.h"
#include "net/healthcheck_entity.h"
#include "net/system_version_entity.h"

namespace game {

// Start-up and upkeep calls: health, API version, content versions and files, error reports.
class SystemRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;
    // A payload nobody reads.
    using None = engine::json::Json;

    Reply<HealthcheckEntity> Healthcheck();
    Reply<SystemVersionEntity> GetVersion();
    Reply<DatabaseVersionsEntity> GetDatabaseVersions();
    // Saves "static/" + `fileName` under `fileName` in the data folder; true when saved.
    engine::Task<bool> DownloadAndSaveFile(std::string fileName);
    // Posted with the request marked not to be reported: a report that fails must not cause
    // another report.
    Reply<None> HandleError(HandleErrorDto dto);

private:
    ApiClient apiClient;
};

}  // namespace game
