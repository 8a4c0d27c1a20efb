// The built-in description of the application: identity, the one window, the update feed,
// the permission set and the asset table. Built once at start-up and read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "context/asset_table.hpp"
#include "context/permissions.hpp"
#include "context/version.hpp"

namespace qm {

struct WindowConfig {
  std::string label = "main";
  std::string url = "index.html";
  std::string title = "Quillmere";
  int width = 800;
  int height = 600;
  bool create = true;
  bool resizable = true;
  bool fullscreen = false;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string pubkey;  // base64 of the two-line public-key file
};

struct PackageInfo {
  std::string name = "Quillmere";
  std::string version = kVersion;
  std::string authors = "you";
};

struct AppConfig {
  std::string product_name = "Quillmere";
  std::string version = kVersion;
  std::string identifier = "com.tolvane.quillmere";
  std::vector<WindowConfig> windows;
  UpdaterConfig updater;
};

// 32 x 32 pixels, RGBA, rows from the top.
struct WindowIcon {
  int width = 32;
  int height = 32;
  std::vector<uint8_t> rgba;
};

struct Context {
  AppConfig config;
  PackageInfo package;
  const AssetTable* assets = nullptr;
  WindowIcon default_icon;
  PermissionSet permissions;
};

// Builds the application's Context from the compiled-in tables.
Context build_application_context();

// The configuration values alone (no assets), also used by tests and the test host.
AppConfig default_app_config();
WindowIcon default_window_icon();

}  // namespace qm
