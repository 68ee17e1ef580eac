// The reply envelope of every reply type the repositories read, under any status: reading never
// crashes, and what it reads, written and read back, is the same.
//
// Input: one byte choosing the reply type, one choosing the status, then the reply body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/player_store_entity.h"
#include "economy/player_store_item_entity.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"
#include "net/account_entity.h"
#include "net/active_guild_war_time.h"
#include "net/api_client.h"
#include "net/assign_to_guild_entity.h"
#include "net/character_entity.h"
#include "net/claim_idle_battle_timer_entity.h"
#include "net/claim_store_entity.h"
#include "net/daily_merchant_entity.h"
#include "net/database_versions_entity.h"
#include "net/depot_entity.h"
#include "net/guild_details_entity.h"
#include "net/guild_war_points.h"
#include "net/has_ban_entity.h"
#include "net/healthcheck_entity.h"
#include "net/last_guild_war_paginated_response.h"
#include "net/last_location_players_entity.h"
#include "net/player_save_data.h"
#include "net/player_stores_entity.h"
#include "net/store_limit_entity_list.h"
#include "net/system_version_entity.h"

namespace {

using game::ApiClient;

// Reads the body as a `T` reply, then checks that writing is stable: the value is written, parsed
// back and written again, and both texts must match. The body itself is not compared with the
// output, so a difference in spacing or member order alone is no failure.
template <class T>
void Check(long status, const std::string& body) {
    engine::HttpResponse reply{true, status, body, {}};
    const auto envelope = ApiClient::ReadEnvelope<T>("GET", "http://127.0.0.1:1/fuzz", reply,
                                                     ApiClient::Reporting::DoNotReport);
    // Most random bodies yield no data, which is a valid outcome: for them the check is only that
    // reading returned.
    if (!envelope.data) return;
    const std::string written = engine::json::Write(*envelope.data);
    std::string error;
    auto back = engine::json::Parse<T>(written, {}, &error);
    // Prints the texts before the check below aborts, as the check itself reports just the failed
    // condition.
    if (!back) std::fprintf(stderr, "written: %s\nread back: %s\n", written.c_str(), error.c_str());
    FUZZ_CHECK(back.has_value());
    const std::string again = engine::json::Write(*back);
    if (again != written) std::fprintf(stderr, "written: %s\nagain:   %s\n", written.c_str(), again.c_str());
    FUZZ_CHECK(again == written);
}

using Reader = void (*)(long, const std::string&);
// One instantiation of `Check` per reply type, all with the same signature so that a byte can pick
// one. The index is the first input byte modulo the table's length, 23 here, so byte 25 picks
// entry 2, `AssignToGuildEntity`. Adding, removing or reordering entries changes which type a
// saved input exercises.
const Reader kReaders[] = {
    Check<game::AccountEntity>,
    Check<game::ActiveGuildWarTime>,
    Check<game::AssignToGuildEntity>,
    Check<game::CharacterEntity>,
    Check<std::vector<game::CharacterEntity>>,
    Check<game::ClaimIdleBattleTimerEntity>,
    Check<game::ClaimStoreEntity>,
    Check<game::DailyMerchantEntity>,
    Check<game::DatabaseVersionsEntity>,
    Check<game::DepotEntity>,
    Check<game::GuildDetailsEntity>,
    Check<game::GuildWarPoints>,
    Check<game::HasBanEntity>,
    Check<game::HealthcheckEntity>,
    Check<game::LastGuildWarPaginatedResponse>,
    Check<game::LastLocationPlayersEntity>,
    Check<game::PlayerSaveData>,
    Check<game::PlayerStoreEntity>,
    Check<game::PlayerStoreItemEntity>,
    Check<game::PlayerStoresEntity>,
    Check<game::StoreLimitEntityList>,
    Check<game::SystemVersionEntity>,
    Check<engine::json::Json>,
};
// Picked by the second input byte in the same way: with 8 entries, byte 10 picks entry 2, status
// 204.
const long kStatuses[] = {200, 201, 204, 400, 401, 404, 500, 503};

}  // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every unreadable reply logs a line; the echo would only slow the run.
    engine::Log::SetEchoLevel(engine::LogType::Log, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both selector bytes are needed; an input of exactly two bytes is still run, with an empty
    // body.
    if (size < 2) return 0;
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    const long status = kStatuses[data[1] % std::size(kStatuses)];
    // The input is not null-terminated, so the body is copied with its explicit length, and zero
    // bytes inside it are kept.
    read(status, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
