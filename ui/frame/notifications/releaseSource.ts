// Where the release check asks for the latest published release, and where a
// new release is downloaded. The code-hosting service's address is set here once.

export const CODE_HOST_API = 'https://api.code-host.example';
export const LATEST_RELEASE_PATH = '/repos/Tolvanworks/quillmere/releases/latest';
export const LATEST_RELEASE_URL = `${CODE_HOST_API}${LATEST_RELEASE_PATH}`;
export const DOWNLOAD_PAGE = 'https://downloads.tolvane.example/quillmere';

/** Session-storage flag: "true" once the release check has started in this web-view session. */
export const RELEASE_CHECK_FLAG = 'system_notifications_shown';
