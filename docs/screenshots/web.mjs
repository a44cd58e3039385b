// Takes web.png: the browser build in a 390 x 844 phone viewport at device pixel ratio 3, after
// a dealt round. Needs `make web` first; run with `node docs/screenshots/web.mjs`.
import path from 'node:path';

import {launch, openGame, quiet, root, serveSite, tempProfile} from '../../tests/web/WebGame.mjs';

const server = await serveSite();
const profile = tempProfile();
const browser = await launch(profile.dir);
try {
  const game = await openGame(browser, server.url, quiet + '&seed=11',
                              {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                               hasTouch: true});
  await game.touch('BasePanel/ChipBoard/ChipBoard Panel/Chip#3');
  // The dealer shows a nine over a seven; the player's ten and nine stand on 19.
  await game.send('shoe 109 107 310 209');
  await game.touch('BasePanel/DealBoard');
  await game.waitFor(s => s.stage === 'PLAYER_ACTION' || s.hands.length > 0 && !s.isDealing);
  await game.touch('BasePanel/ButtonBoard/Stand Button');
  await game.waitFor(s => s.hands[0] && s.hands[0].result !== 'NONE' && !s.isDealing);
  // The result over the hand, the winnings on their way to the balance.
  await game.send('wait 1');
  await game.page.screenshot({path: path.join(root, 'docs/screenshots/web.png')});
} finally {
  await browser.close();
  profile.remove();
  await server.stop();
}
