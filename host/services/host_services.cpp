/*
 * Registers every host service with the app builder, each constructed over the builder's own
 * Environment. Services such as PathService and KeyringService keep a reference or pointer to that
 * object instead of a copy, so it has to outlive them and may still be filled in after this call.
 */
#include "services/host_services.hpp"

#include "services/app/app_service.hpp"
#include "services/fs/fs_service.hpp"
#include "services/keyring/keyring_service.hpp"
#include "services/path/path_service.hpp"
#include "services/process/process_service.hpp"
#include "services/resources/resources_service.hpp"
#include "services/shell/shell_service.hpp"
#include "services/spelling/spelling_service.hpp"
#include "services/sql/sql_service.hpp"
#include "services/updater/updater_service.hpp"
#include "services/window/window_service.hpp"

namespace qm {

void add_host_services(AppBuilder& builder, const UpdaterConfig& updater, std::function<void(App&)> setup) {
  const Environment& env = builder.environment();
  builder.plugin(std::make_unique<ShellService>(env));
  builder.plugin(std::make_unique<ProcessService>(env));
  builder.plugin(std::make_unique<UpdaterService>(env, updater));
  // The caller's setup step is moved into the builder here, after the updater and ahead of the SQL
  // service; keep its place when adding services.
  builder.setup(std::move(setup));
  builder.plugin(std::make_unique<SqlService>(env));
  builder.plugin(std::make_unique<FsService>(env));
  builder.plugin(std::make_unique<WindowService>(env));
  builder.plugin(std::make_unique<SpellingService>(env));
  builder.plugin(std::make_unique<PathService>(env));
  builder.plugin(std::make_unique<AppService>(env));
  builder.plugin(std::make_unique<ResourcesService>(env));
  builder.plugin(std::make_unique<KeyringService>(env));
}

}  // namespace qm
