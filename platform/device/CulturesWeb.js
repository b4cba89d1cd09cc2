// The browser's Intl behind the cultures of platform/device/Cultures.h
// (linked with --js-library).
mergeInto(LibraryManager.library, {
  slidehaul_js_culture_default: function() {
      var tag = (typeof navigator !== 'undefined' && navigator.language) || 'en-US';
      return allocateUTF8(tag.replace(/-/g, '_'));
  },

  slidehaul_js_cultures_available: function() {
      var languages = ['af','ar','eu','be','bg','ca','zh','cs','da','nl','en','et','fo','fi','fr','de','el','he','hu','is',
                       'id','it','ja','ko','lv','lt','nb','pl','pt','ro','ru','sr','hr','sk','sl','es','sv','th','tr','uk','vi'];
      var regions = {en: ['US','GB','AU','CA','IN'], de: ['DE','AT','CH'], fr: ['FR','CA','CH','BE'], es: ['ES','MX','AR'],
                     pt: ['PT','BR'], zh: ['CN','TW','HK'], nl: ['NL','BE'], it: ['IT','CH'], sv: ['SE','FI']};
      var tags = [];
      languages.forEach(function(l) {
          tags.push(l);
          (regions[l] || []).forEach(function(r) { tags.push(l + '-' + r); });
      });
      var known = [];
      try { known = Intl.NumberFormat.supportedLocalesOf(tags); } catch (e) {}
      return allocateUTF8(known.map(function(t) { return t.replace(/-/g, '_'); }).join('\n'));
  },

  slidehaul_js_culture_parts: function(culture) {
      try {
          var l = new Intl.Locale(UTF8ToString(culture).replace(/_/g, '-')).maximize();
          return allocateUTF8(l.language + '\n' + (l.script || ''));
      } catch (e) {
          return 0;
      }
  },

  slidehaul_js_culture_comma: function(culture) {
      try {
          var parts = new Intl.NumberFormat(UTF8ToString(culture).replace(/_/g, '-')).formatToParts(1.5);
          return parts.some(function(p) { return p.type === 'decimal' && p.value === ','; }) ? 1 : 0;
      } catch (e) {
          return 0;
      }
  },

  slidehaul_js_culture_number: function(text, culture) {
      try {
          var f = new Intl.NumberFormat(UTF8ToString(culture).replace(/_/g, '-'), {useGrouping: true});
          var decimal = '.', group = ',', minus = '-';
          f.formatToParts(-12345.6).forEach(function(p) {
              if (p.type === 'decimal') decimal = p.value;
              else if (p.type === 'group') group = p.value;
              else if (p.type === 'minusSign') minus = p.value;
          });
          var digits = f.format(9876543210).replace(/[^\p{Nd}]/gu, '').split('').reverse();
          var s = UTF8ToString(text);
          s = s.replace(/\p{Nd}/gu, function(d) { var i = digits.indexOf(d); return i < 0 ? d : String(i); });
          var negative = false;
          if (s.startsWith(minus) || s.startsWith('-')) { negative = true; s = s.slice(s.startsWith(minus) ? minus.length : 1); }
          var g = group === '\u00a0' || group === '\u202f' ? '[\u00a0\u202f ]' : group.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
          var d = decimal.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
          var re = new RegExp('^(\\d{1,3}(?:' + g + '\\d{3})+|\\d+)(?:' + d + '(\\d+))?$');
          var m = re.exec(s);
          if (!m) return allocateUTF8('');
          var whole = m[1].replace(/\D/g, '');
          var value = Number(whole + (m[2] ? '.' + m[2] : ''));
          return allocateUTF8(String(negative ? -value : value));
      } catch (e) {
          return allocateUTF8('');
      }
  },

  slidehaul_js_culture_date: function(text, culture) {
      try {
          var tag = UTF8ToString(culture).replace(/_/g, '-');
          var input = UTF8ToString(text).trim();
          var sample = new Date(Date.UTC(2001, 10, 22, 13, 44, 55));
          var styles = [{}, {hour: 'numeric', minute: 'numeric', second: 'numeric'}, {hour: 'numeric', minute: 'numeric'},
                        {hour12: false, hour: '2-digit', minute: '2-digit', second: '2-digit'}];
          for (var i = 0; i < styles.length; ++i) {
              var options = Object.assign({timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric'}, styles[i]);
              var parts = new Intl.DateTimeFormat(tag, options).formatToParts(sample);
              var order = [], pattern = '^';
              parts.forEach(function(p) {
                  if (p.type === 'literal') {
                      pattern += p.value.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/\s+/g, '\\s*');
                  } else if (p.type === 'dayPeriod') {
                      order.push(p.type); pattern += '(\\S+)';
                  } else {
                      order.push(p.type); pattern += '(\\d+)';
                  }
              });
              var m = new RegExp(pattern + '$', 'u').exec(input);
              if (!m) continue;
              var f = {year: 0, month: 0, day: 0, hour: 0, minute: 0, second: 0, pm: false, am: false};
              order.forEach(function(k, j) {
                  if (k === 'dayPeriod') { var v = m[j + 1].toLowerCase(); f.pm = v.indexOf('p') >= 0; f.am = !f.pm; }
                  else f[k] = Number(m[j + 1]);
              });
              if (f.year < 100) f.year += 2000;
              if (f.am && f.hour === 12) f.hour = 0;
              if (f.pm && f.hour < 12) f.hour += 12;
              var ms = Date.UTC(f.year, f.month - 1, f.day, f.hour, f.minute, f.second);
              var check = new Date(ms);
              if (check.getUTCDate() !== f.day || check.getUTCMonth() !== f.month - 1 || f.hour > 23 || f.minute > 59 || f.second > 59)
                  continue;
              return allocateUTF8(String(ms));
          }
      } catch (e) {}
      return allocateUTF8('');
  }
});
