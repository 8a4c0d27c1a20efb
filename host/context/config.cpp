#include "context/config.hpp"

#include <cmath>

#include "context/update_key.hpp"

namespace qm {

AppConfig default_app_config() {
  AppConfig config;
  config.windows.push_back(WindowConfig{});
  config.updater.endpoints = {kUpdateEndpoint};
  config.updater.pubkey = kUpdatePublicKey;
  return config;
}

// A 32 x 32 badge: a rounded square in the brand's indigo with a light quill stroke.
WindowIcon default_window_icon() {
  WindowIcon icon;
  icon.rgba.resize(size_t{32} * 32 * 4);
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) {
      uint8_t* px = &icon.rgba[(static_cast<size_t>(row) * 32 + col) * 4];
      const auto x = static_cast<float>(col), y = static_cast<float>(row);
      // Rounded-square mask with radius 7.
      float cx = std::fmax(std::fmax(7.f - x, x - 24.f), 0.f);
      float cy = std::fmax(std::fmax(7.f - y, y - 24.f), 0.f);
      float outside = std::sqrt(cx * cx + cy * cy) - 7.5f;
      float alpha = std::fmin(std::fmax(0.5f - outside, 0.f), 1.f);
      // The quill: a slanted band from the lower left to the upper right.
      float d = std::fabs((x - 6.f) + (y - 26.f)) / 1.414f;
      bool stroke = d < 1.8f && col > 7 && col < 25;
      px[0] = stroke ? 245 : 79;
      px[1] = stroke ? 240 : 70;
      px[2] = stroke ? 230 : 229;
      px[3] = static_cast<uint8_t>(alpha * 255.f);
    }
  }
  return icon;
}

Context build_application_context() {
  Context context;
  context.config = default_app_config();
  context.package = PackageInfo{};
  context.assets = &embedded_assets();
  context.default_icon = default_window_icon();
  context.permissions = PermissionSet::main_window();
  return context;
}

}  // namespace qm
