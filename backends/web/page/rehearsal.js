// The worker of the start's rehearsal (see cardorin-pre.js). The runtime starts here at once; the
// page posts its options, then the runtime's compiled module and its packed resources as it gets
// them. The runtime instantiates the page's module rather than compile its own, and its request
// for the packed resources is answered with the page's copy, never from the network.
'use strict';
// The runtime keeps this array as its arguments: they come before the module, so before main.
const args = [];
let answerModule;
const module = new Promise(resolve => { answerModule = resolve; });
let bytes = null, request = null;

function answer() {
  request.status = 200;
  request.response = bytes;
  request.onload({});
}

// The runtime's one request: the packed resources.
class PackageRequest {
  open(method, url) { this.url = url; }
  send() {
    if (request) throw new Error('the rehearsal asks the network for nothing: ' + this.url);
    request = this;
    if (bytes) answer();
  }
}

self.onmessage = e => {
  const message = e.data;
  if (message.args) args.push(...message.args);
  if (message.module) answerModule(message.module);
  if (message.bytes) {
    bytes = message.bytes;
    if (request) answer();
  }
};

self.XMLHttpRequest = PackageRequest;
self.Module = {
  cardorinRehearsal: true,
  arguments: args,
  instantiateWasm(imports, receive) {
    module.then(m => WebAssembly.instantiate(m, imports).then(instance => receive(instance, m)))
        .catch(error => postMessage({failed: String(error)}));
    return {};
  },
  locateFile: path => path + location.search,
};
importScripts('cardorin.js' + location.search);
