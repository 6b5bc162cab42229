/*
 * Holds two JavaScript sources as C++ strings; they run in separate script worlds and meet only
 * through DOM events. The first wraps HTMLFormElement.prototype.submit, so that a scripted
 * submit() dispatches __qnsubmit and sends the form only if nobody cancels it. The second listens
 * for that event, for real submit events and for clicks. When the address is a local script, it
 * calls submit or follow on the channel object qnForms and cancels the event, which keeps the
 * engine from navigating as well. The event name has to stay the same in both strings, and qnForms
 * has to match the name the object is registered under.
 */
#include "platform/web/engine/PageScripts.h"

namespace qm {

// The page may name a field "dispatchEvent" or replace CustomEvent later: what the wrapper calls
// is taken before the page's scripts run.
const char kSubmitAnnounceScript[] = R"JS(
(function () {
  var proto = HTMLFormElement.prototype;
  var send = proto.submit;
  var dispatch = EventTarget.prototype.dispatchEvent;
  var Announce = CustomEvent;
  proto.submit = function submit() {
    if (!dispatch.call(this, new Announce('__qnsubmit', {bubbles: true, cancelable: true}))) return;
    return send.call(this);
  };
})();
)JS";

const char kFormScript[] = R"JS(
(function () {
  if (window.__qnForms) return;
  window.__qnForms = true;
  // Only the top frame has the channel: a frame hands over through the top frame's script, which
  // it reaches in this world when the two pages come from the same place.
  var handOver = null;
  if (typeof qt !== 'undefined' && qt.webChannelTransport) {
    // What the page hands over before the channel is up waits for it.
    var bridge = null;
    var waiting = [];
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.qnForms;
      waiting.forEach(function (call) { call(); });
      waiting = [];
    });
    handOver = function (method, args) {
      var call = function () { bridge[method].apply(bridge, args); };
      if (bridge) call(); else waiting.push(call);
    };
    window.__qnHandOver = handOver;
  }
  // Whether the call reached the channel, now or once it is up.
  function send(method, args) {
    if (handOver) {
      handOver(method, args);
      return true;
    }
    try {
      var top = window.top;
      if (top === window || typeof top.__qnHandOver !== 'function') return false;
      top.__qnHandOver(method, args);
      return true;
    } catch (e) {
      return false;
    }
  }
  function isLocalScript(href) {
    var url;
    try { url = new URL(href, document.baseURI); } catch (e) { return false; }
    return url.protocol === 'file:' && /\.(cgi|pl)$/i.test(url.pathname);
  }
  function baseTarget() {
    var base = document.querySelector('base[target]');
    return base ? base.getAttribute('target') : '';
  }
  // The name of the frame a target stands for; empty: the whole page.
  function frameName(target) {
    if (!target) target = baseTarget();
    if (!target || target === '_self') return window === window.top ? '' : window.name;
    if (target === '_top') return '';
    if (target === '_parent') {
      try { return window.parent === window.top ? '' : window.parent.name; } catch (e) { return ''; }
    }
    return target;
  }
  var clicked = null;
  document.addEventListener('click', function (ev) {
    var t = ev.target;
    while (t && t.nodeType === 1 && !(t.form && (t.type === 'submit' || t.type === 'image'))) t = t.parentElement;
    clicked = t && t.nodeType === 1 ? t : null;
  }, true);
  // True when the form goes to a local script and was handed over.
  function submitForm(form, by) {
    function attr(name, fallback) { return by && by.hasAttribute(name) ? by.getAttribute(name) : fallback; }
    var action = new URL(attr('formaction', form.getAttribute('action') || document.URL), document.baseURI).href;
    if (!isLocalScript(action)) return false;
    var fields = [];
    new FormData(form).forEach(function (value, name) {
      fields.push([name, typeof value === 'string' ? value : value.name]);
    });
    if (by && by.name) fields.push([by.name, by.value]);
    var request = {method: String(attr('formmethod', form.getAttribute('method') || 'get')).toLowerCase(),
                   action: action,
                   enctype: attr('formenctype', form.getAttribute('enctype') || 'application/x-www-form-urlencoded'),
                   target: frameName(attr('formtarget', form.getAttribute('target') || '')),
                   charset: document.characterSet, fields: fields};
    return send('submit', [request]);
  }
  // A form whose onsubmit calls submit() and lets the event go on is sent once, as a browser does.
  var sentInSubmitEvent = null;
  window.addEventListener('submit', function () { sentInSubmitEvent = null; }, true);
  document.addEventListener('submit', function (ev) {
    var form = ev.target;
    var sent = sentInSubmitEvent === form;
    sentInSubmitEvent = null;
    if (ev.defaultPrevented) return;
    if (sent) ev.preventDefault();
    else if (submitForm(form, ev.submitter || (clicked && clicked.form === form ? clicked : null))) ev.preventDefault();
  }, false);
  // submit() called by the page's script: no submit event, no submitter, no onsubmit.
  window.addEventListener('__qnsubmit', function (ev) {
    if (!(ev.target instanceof HTMLFormElement) || !submitForm(ev.target, null)) return;
    ev.preventDefault();
    sentInSubmitEvent = ev.target;
  }, true);
  document.addEventListener('click', function (ev) {
    if (ev.defaultPrevented || ev.button !== 0 || ev.ctrlKey || ev.shiftKey || ev.altKey || ev.metaKey) return;
    var link = ev.target && ev.target.closest ? ev.target.closest('a[href], area[href]') : null;
    if (!link || link.hasAttribute('download') || !isLocalScript(link.href)) return;
    var target = link.getAttribute('target') || baseTarget();
    // A new window asks in its own page.
    if (target === '_blank') return;
    if (send('follow', [link.href, frameName(target)])) ev.preventDefault();
  }, false);
})();
)JS";

}  // namespace qm
