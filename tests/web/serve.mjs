// The staged page served by apps/web/ServeSite.py, the same server `./run web` runs, on a free
// port of the loopback interface; its address is what the server prints once it listens.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const script = path.resolve(here, '../../apps/web/ServeSite.py');

export function serve(site) {
  const server = spawn('python3', [script, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`ServeSite.py ended (status ${code})`)));
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) {
        resolve({ address: m[1].replace('://127.0.0.1:', '://localhost:'), close: () => server.kill() });
      }
    });
  });
}
