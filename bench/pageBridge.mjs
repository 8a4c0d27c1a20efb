// What the page benchmarks share: a browser page kept off the network, and a count of the host
// commands a page sends with the bytes of their replies.

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The release check gets the running version; every other outside address is refused.
export async function keepOffTheNetwork(page) {
  await page.route(
    (url) => !['127.0.0.1', 'localhost'].includes(url.hostname),
    (route) =>
      route.request().url().includes('/releases/latest')
        ? route.fulfill({ status: 200, contentType: 'application/json', body: '{"tag_name":"v1.0.3"}' })
        : route.abort('blockedbyclient'),
  );
}

export function bridgeCounter(page) {
  let bytes = 0;
  let commands = 0;
  let pending = [];
  let last = performance.now();
  page.on('response', (response) => {
    if (!response.url().includes('/__ipc/')) return;
    commands += 1;
    last = performance.now();
    pending.push(
      response.body().then(
        (body) => (bytes += body.length),
        () => {},
      ),
    );
  });
  return {
    reset: () => ((bytes = 0), (commands = 0), (pending = [])),
    // The loads of a page are over once no command has answered for half a second.
    settled: async () => {
      while (performance.now() - last < 500) await new Promise((resolve) => setTimeout(resolve, 100));
      await Promise.all(pending);
    },
    totals: () => ({ bytes, commands }),
  };
}
