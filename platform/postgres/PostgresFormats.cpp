/*
 * Installs in a PostgreSQL database SQL and PL/pgSQL functions that imitate Oracle's TO_CHAR,
 * TO_DATE, TO_NUMBER, NEXT_DAY and date TRUNC and ROUND, with helpers for the session's language,
 * separators and letter case. CreateFormatFunctions joins the constant scripts in a fixed order
 * and sends them as one transaction, which an advisory lock holds to one session at a time. A
 * version text kept as the comment of one installed function is read first, so a database already
 * at that version costs one query. A failure rolls everything back and becomes an EDatabaseError
 * holding the server's message as Oracle text.
 */
#include "platform/postgres/PostgresFormats.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresErrors.h"

namespace vcl::postgres {
namespace {

// The session's conventions, the names of months and days, and Oracle's upper and lower case of them whatever the
// server's locale (a database in the C locale leaves 'ç' as it is).
constexpr const char* kConventions = R"sql(
CREATE OR REPLACE FUNCTION public.ora_portugues() RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT COALESCE(public.ora_pacote('NLS_DATE_LANGUAGE'), public.ora_pacote('NLS_LANGUAGE'), '') LIKE '%PORTUGUESE%'
$$;
CREATE OR REPLACE FUNCTION public.ora_separadores() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT COALESCE(public.ora_pacote('NLS_NUMERIC_CHARACTERS'), '.,')
$$;
CREATE OR REPLACE FUNCTION public.ora_maiusculas(texto text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.translate(pg_catalog.upper(texto), 'áàâãéêíóôõúüç', 'ÁÀÂÃÉÊÍÓÔÕÚÜÇ')
$$;
CREATE OR REPLACE FUNCTION public.ora_minusculas(texto text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT pg_catalog.translate(pg_catalog.lower(texto), 'ÁÀÂÃÉÊÍÓÔÕÚÜÇ', 'áàâãéêíóôõúüç')
$$;
-- A name in the case of the element that asks for it: 'MON' (u), 'Mon' (c) or 'mon' (l).
CREATE OR REPLACE FUNCTION public.ora_na_caixa(nome text, caixa text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE caixa WHEN 'u' THEN public.ora_maiusculas(nome) WHEN 'l' THEN public.ora_minusculas(nome) ELSE nome END
$$;
-- MONTH, MON, DAY or DY: the names in order, days from Sunday.
CREATE OR REPLACE FUNCTION public.ora_nomes(portugues boolean, lista text) RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN portugues THEN
    CASE lista
      WHEN 'MONTH' THEN ARRAY['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
                              'Outubro', 'Novembro', 'Dezembro']
      WHEN 'MON' THEN ARRAY['Jan', 'Fev', 'Mar', 'Abr', 'Mai', 'Jun', 'Jul', 'Ago', 'Set', 'Out', 'Nov', 'Dez']
      WHEN 'DAY' THEN ARRAY['Domingo', 'Segunda-Feira', 'Terça-Feira', 'Quarta-Feira', 'Quinta-Feira', 'Sexta-Feira',
                            'Sábado']
      ELSE ARRAY['Dom', 'Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb']
    END
  ELSE
    CASE lista
      WHEN 'MONTH' THEN ARRAY['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                              'October', 'November', 'December']
      WHEN 'MON' THEN ARRAY['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec']
      WHEN 'DAY' THEN ARRAY['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday']
      ELSE ARRAY['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat']
    END
  END
$$;
-- The element of a date format model at the start of the text, in the case written; NULL when none is. The longest
-- wins where one begins another (MONTH before MON).
CREATE OR REPLACE FUNCTION public.ora_elemento_data(mascara text) RETURNS text LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, public AS $$
DECLARE
  -- Those carried and those Oracle knows that are not (named by ORA-03001 rather than refused by ORA-01821).
  elementos CONSTANT text[] := ARRAY['SSSSS', 'SYYYY', 'MONTH', 'SYEAR', 'A.M.', 'P.M.', 'B.C.', 'A.D.', 'YYYY', 'RRRR',
    'IYYY', 'HH24', 'HH12', 'YEAR', 'SPTH', 'THSP', 'YYY', 'MON', 'DAY', 'DDD', 'IYY', 'FF1', 'FF2', 'FF3', 'FF4', 'FF5',
    'FF6', 'FF7', 'FF8', 'FF9', 'TZH', 'TZM', 'TZR', 'TZD', 'YY', 'RR', 'IY', 'MM', 'DD', 'DY', 'DL', 'DS', 'HH', 'MI', 'SS',
    'AM', 'PM', 'BC', 'AD', 'CC', 'IW', 'WW', 'RM', 'FM', 'FX', 'FF', 'TS', 'TH', 'SP', 'EE', 'Q', 'W', 'D', 'J', 'Y', 'I',
    'X', 'E'];
BEGIN
  FOR tamanho IN REVERSE 5..1 LOOP
    IF tamanho <= length(mascara) AND upper(left(mascara, tamanho)) = ANY (elementos) THEN
      RETURN left(mascara, tamanho);
    END IF;
  END LOOP;
  RETURN NULL;
END $$;
-- Text that is no element at all is refused before any element is read, as Oracle reads the whole model first.
CREATE OR REPLACE FUNCTION public.ora_confere_mascara_data(mascara text) RETURNS void LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, public AS $$
DECLARE
  i int := 1;
  elemento text;
  fecha int;
BEGIN
  WHILE i <= length(mascara) LOOP
    elemento := public.ora_elemento_data(substr(mascara, i, 5));
    IF elemento IS NOT NULL THEN
      i := i + length(elemento);
    ELSIF substr(mascara, i, 1) = '"' THEN
      fecha := strpos(substr(mascara, i + 1), '"');
      IF fecha = 0 THEN
        PERFORM public.ora_falha('ORA-01821: date format not recognized');
      END IF;
      i := i + fecha + 1;
    ELSIF substr(mascara, i, 1) ~ '[A-Za-z0-9]' THEN
      PERFORM public.ora_falha('ORA-01821: date format not recognized');
    ELSE
      i := i + 1;
    END IF;
  END LOOP;
END $$;
)sql";

// TO_CHAR of a date (OracleDateFormat.h's FormatDate): FM switches the padding off and on again for the rest of
// the model; MONTH and DAY are padded to the longest name of the language.
constexpr const char* kDateFormat = R"sql(
CREATE OR REPLACE FUNCTION public.ora_formata_data(d timestamp, mascara text, portugues boolean) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, public AS $$
DECLARE
  meses CONSTANT text[] := public.ora_nomes(portugues, 'MONTH');
  dias CONSTANT text[] := public.ora_nomes(portugues, 'DAY');
  ano CONSTANT int := extract(year FROM d);
  mes CONSTANT int := extract(month FROM d);
  dia CONSTANT int := extract(day FROM d);
  hora CONSTANT int := extract(hour FROM d);
  minuto CONSTANT int := extract(minute FROM d);
  segundo CONSTANT int := floor(extract(second FROM d));
  dia_semana CONSTANT int := extract(dow FROM d)::int + 1;
  dia_ano CONSTANT int := extract(doy FROM d);
  saida text := '';
  fm boolean := false;
  i int := 1;
  elemento text;
  e text;
  caixa text;
  numero bigint;
  largura int;
  texto text;
  fecha int;
BEGIN
  PERFORM public.ora_confere_mascara_data(mascara);
  WHILE i <= length(mascara) LOOP
    elemento := public.ora_elemento_data(substr(mascara, i, 5));
    IF elemento IS NULL THEN
      texto := substr(mascara, i, 1);
      IF texto = '"' THEN
        fecha := strpos(substr(mascara, i + 1), '"');
        IF fecha = 0 THEN
          PERFORM public.ora_falha('ORA-01821: date format not recognized');
        END IF;
        saida := saida || substr(mascara, i + 1, fecha - 1);
        i := i + fecha + 1;
      ELSIF texto ~ '[A-Za-z0-9]' THEN
        PERFORM public.ora_falha('ORA-01821: date format not recognized');
      ELSE
        saida := saida || texto;
        i := i + 1;
      END IF;
      CONTINUE;
    END IF;
    i := i + length(elemento);
    e := upper(elemento);
    caixa := CASE WHEN left(elemento, 1) ~ '[a-z]' THEN 'l' WHEN substr(elemento, 2, 1) ~ '[a-z]' THEN 'c' ELSE 'u' END;
    numero := NULL;
    texto := NULL;
    largura := 0;
    CASE
      WHEN e = 'FM' THEN fm := NOT fm;
      WHEN e IN ('YYYY', 'RRRR') THEN numero := ano; largura := 4;
      WHEN e = 'SYYYY' THEN
        numero := ano; largura := 4;
        IF NOT fm THEN saida := saida || ' '; END IF;
      WHEN e IN ('YYY', 'YY', 'Y', 'RR') THEN
        largura := CASE e WHEN 'RR' THEN 2 ELSE length(e) END;
        numero := ano % (10 ^ largura)::int;
      WHEN e IN ('IYYY', 'IYY', 'IY', 'I') THEN
        largura := length(e);
        numero := CASE WHEN largura = 4 THEN extract(isoyear FROM d) ELSE extract(isoyear FROM d)::int % (10 ^ largura)::int END;
      WHEN e = 'CC' THEN numero := (ano - 1) / 100 + 1; largura := 2;
      WHEN e = 'Q' THEN numero := (mes - 1) / 3 + 1; largura := 1;
      WHEN e = 'MM' THEN numero := mes; largura := 2;
      WHEN e = 'RM' THEN
        texto := public.ora_na_caixa((ARRAY['I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX', 'X', 'XI', 'XII'])[mes], caixa);
        largura := 4;
      WHEN e = 'MONTH' THEN
        texto := public.ora_na_caixa(meses[mes], caixa);
        largura := (SELECT max(length(nome)) FROM unnest(meses) AS nome);
      WHEN e = 'MON' THEN texto := public.ora_na_caixa((public.ora_nomes(portugues, 'MON'))[mes], caixa);
      WHEN e = 'WW' THEN numero := (dia_ano - 1) / 7 + 1; largura := 2;
      WHEN e = 'IW' THEN numero := extract(week FROM d); largura := 2;
      WHEN e = 'W' THEN numero := (dia - 1) / 7 + 1; largura := 1;
      WHEN e = 'DDD' THEN numero := dia_ano; largura := 3;
      WHEN e = 'DD' THEN numero := dia; largura := 2;
      WHEN e = 'D' THEN numero := dia_semana; largura := 1;
      WHEN e = 'DAY' THEN
        texto := public.ora_na_caixa(dias[dia_semana], caixa);
        largura := (SELECT max(length(nome)) FROM unnest(dias) AS nome);
      WHEN e = 'DY' THEN texto := public.ora_na_caixa((public.ora_nomes(portugues, 'DY'))[dia_semana], caixa);
      WHEN e = 'J' THEN numero := (d::date - DATE '1970-01-01') + 2440588; largura := 7;
      WHEN e IN ('HH', 'HH12') THEN numero := CASE WHEN hora % 12 = 0 THEN 12 ELSE hora % 12 END; largura := 2;
      WHEN e = 'HH24' THEN numero := hora; largura := 2;
      WHEN e = 'MI' THEN numero := minuto; largura := 2;
      WHEN e = 'SS' THEN numero := segundo; largura := 2;
      WHEN e = 'SSSSS' THEN numero := hora * 3600 + minuto * 60 + segundo; largura := 5;
      WHEN e IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
        texto := CASE WHEN hora < 12 THEN 'A' ELSE 'P' END || CASE WHEN length(e) = 4 THEN '.M.' ELSE 'M' END;
        IF caixa = 'l' THEN texto := lower(texto); END IF;
      ELSE
        PERFORM public.ora_falha('ORA-03001: unimplemented feature: the date format element ''' || upper(elemento) || '''');
    END CASE;
    IF numero IS NOT NULL THEN
      texto := numero::text;
      IF NOT fm AND length(texto) < largura THEN texto := lpad(texto, largura, '0'); END IF;
    ELSIF NOT fm AND length(texto) < largura THEN
      texto := rpad(texto, largura);
    END IF;
    saida := saida || COALESCE(texto, '');
  END LOOP;
  RETURN saida;
END $$;
)sql";

// TO_DATE (OracleDateFormat.h's ParseDate): the punctuation of the text matches any punctuation of the model, or
// none; a text that ends early leaves the fields not read at their start (the year at the current one).
constexpr const char* kDateReading = R"sql(
CREATE OR REPLACE FUNCTION public.ora_le_data(texto text, mascara text, portugues boolean) RETURNS oracle.date
  LANGUAGE plpgsql STABLE STRICT SET search_path = pg_catalog, public AS $$
DECLARE
  ano int := 0;
  mes int := 1;
  dia int := 1;
  hora int := 0;
  minuto int := 0;
  segundo int := 0;
  pm boolean := false;
  doze_horas boolean := false;
  p int := 1;
  i int := 1;
  elemento text;
  e text;
  lido text;
  fecha int;
  -- The number of digits read at p, at most as many as the element has.
  digitos CONSTANT text[] := ARRAY['^[0-9]{1}', '^[0-9]{1,2}', '^[0-9]{1,3}', '^[0-9]{1,4}'];
BEGIN
  PERFORM public.ora_confere_mascara_data(mascara);
  p := p + length(substring(texto FROM '^[^A-Za-z0-9]*'));
  WHILE i <= length(mascara) AND p <= length(texto) LOOP
    elemento := public.ora_elemento_data(substr(mascara, i, 5));
    IF elemento IS NULL THEN
      lido := substr(mascara, i, 1);
      IF lido = '"' THEN
        fecha := strpos(substr(mascara, i + 1), '"');
        IF fecha = 0 THEN
          PERFORM public.ora_falha('ORA-01821: date format not recognized');
        END IF;
        IF upper(substr(texto, p, fecha - 1)) <> upper(substr(mascara, i + 1, fecha - 1)) THEN
          PERFORM public.ora_falha('ORA-01861: literal does not match format string');
        END IF;
        p := p + fecha - 1;
        i := i + fecha + 1;
      ELSIF lido ~ '[A-Za-z0-9]' THEN
        PERFORM public.ora_falha('ORA-01821: date format not recognized');
      ELSE
        p := p + length(substring(substr(texto, p) FROM '^[^A-Za-z0-9]*'));
        i := i + 1;
      END IF;
      CONTINUE;
    END IF;
    e := upper(elemento);
    IF e IN ('YYYY', 'RRRR', 'SYYYY', 'YY', 'RR', 'MM', 'DD', 'HH24', 'HH', 'HH12', 'MI', 'SS') THEN
      lido := substring(substr(texto, p) FROM digitos[CASE WHEN e IN ('YYYY', 'RRRR', 'SYYYY') THEN 4 ELSE 2 END]);
      IF lido IS NULL THEN
        PERFORM public.ora_falha('ORA-01858: a non-numeric character was found where a numeric was expected');
      END IF;
      p := p + length(lido);
      CASE
        WHEN e IN ('YYYY', 'RRRR', 'SYYYY') THEN ano := lido::int;
        WHEN e = 'RR' AND lido::int >= 50 THEN ano := 1900 + lido::int;
        WHEN e IN ('YY', 'RR') THEN ano := 2000 + lido::int;
        WHEN e = 'MM' THEN mes := lido::int;
        WHEN e = 'DD' THEN dia := lido::int;
        WHEN e = 'HH24' THEN hora := lido::int;
        WHEN e = 'MI' THEN minuto := lido::int;
        WHEN e = 'SS' THEN segundo := lido::int;
        ELSE
          hora := lido::int;
          doze_horas := true;
          IF hora < 1 OR hora > 12 THEN
            PERFORM public.ora_falha('ORA-01849: hour must be between 1 and 12');
          END IF;
      END CASE;
    ELSIF e IN ('MON', 'MONTH', 'DY', 'DAY') THEN
      SELECT n.posicao, length(n.nome) INTO lido, fecha
        FROM unnest(public.ora_nomes(portugues, CASE WHEN e LIKE 'M%' THEN 'MONTH' ELSE 'DAY' END)
                      || public.ora_nomes(portugues, CASE WHEN e LIKE 'M%' THEN 'MON' ELSE 'DY' END))
             WITH ORDINALITY AS n(nome, posicao)
       WHERE left(public.ora_maiusculas(substr(texto, p)), length(n.nome)) = public.ora_maiusculas(n.nome)
       ORDER BY n.posicao
       LIMIT 1;
      IF lido IS NULL THEN
        PERFORM public.ora_falha(CASE WHEN e LIKE 'M%' THEN 'ORA-01843: not a valid month'
                                      ELSE 'ORA-01846: not a valid day of the week' END);
      END IF;
      p := p + fecha;
      IF e LIKE 'M%' THEN mes := (lido::int - 1) % 12 + 1; END IF;
    ELSIF e IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      lido := substring(upper(substr(texto, p)) FROM '^(A\.M\.|P\.M\.|AM|PM)');
      IF lido IS NULL THEN
        PERFORM public.ora_falha('ORA-01855: AM/A.M. or PM/P.M. required');
      END IF;
      p := p + length(lido);
      pm := left(lido, 1) = 'P';
    ELSIF e IN ('CC', 'Q', 'W', 'WW', 'IW', 'IYYY', 'IYY', 'IY', 'I') THEN
      PERFORM public.ora_falha('ORA-01820: format code cannot appear in date input format');
    ELSIF e NOT IN ('FM', 'FX') THEN
      PERFORM public.ora_falha('ORA-03001: unimplemented feature: the date format element ''' || upper(elemento) || '''');
    END IF;
    i := i + length(elemento);
  END LOOP;
  p := p + length(substring(substr(texto, p) FROM '^[^A-Za-z0-9]*'));
  IF p <= length(texto) THEN
    PERFORM public.ora_falha('ORA-01830: date format picture ends before converting entire input string');
  END IF;
  IF doze_horas THEN
    hora := hora % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
  END IF;
  IF ano = 0 THEN
    ano := extract(year FROM localtimestamp);
  END IF;
  IF ano < 1 OR ano > 9999 THEN
    PERFORM public.ora_falha('ORA-01841: (full) year must be between -4713 and +9999, and not be 0');
  ELSIF mes < 1 OR mes > 12 THEN
    PERFORM public.ora_falha('ORA-01843: not a valid month');
  ELSIF dia < 1 OR dia > 31 THEN
    PERFORM public.ora_falha('ORA-01847: day of month must be between 1 and last day of month');
  ELSIF dia > extract(day FROM make_date(ano, mes, 1) + interval '1 month' - interval '1 day') THEN
    PERFORM public.ora_falha('ORA-01839: date not valid for month specified');
  ELSIF hora > 23 THEN
    PERFORM public.ora_falha('ORA-01850: hour must be between 0 and 23');
  ELSIF minuto > 59 THEN
    PERFORM public.ora_falha('ORA-01851: minutes must be between 0 and 59');
  ELSIF segundo > 59 THEN
    PERFORM public.ora_falha('ORA-01852: seconds must be between 0 and 59');
  END IF;
  RETURN make_timestamp(ano, mes, dia, hora, minuto, segundo);
END $$;
)sql";

// TO_CHAR of a number (OracleNumbers.h's FormatNumber) with the session's decimal and group characters for D and G.
constexpr const char* kNumberFormat = R"sql(
CREATE OR REPLACE FUNCTION public.ora_formata_numero(valor numeric, mascara text, separadores text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, public AS $$
DECLARE
  modelo text := upper(mascara);
  fm boolean := false;
  inteira text := '';  -- 9, 0 and the group characters, left to right
  fracao text := '';   -- 9 and 0
  ponto text;          -- the decimal character, once the model has one
  c text;
  digitos text;
  digitos_inteiros text;
  digitos_fracao text;
  vagas int;
  primeiro_zero int;
  proximo int;
  impresso boolean := false;
  texto_inteiro text := '';
  brancos int;
  k int;
  resultado text;
BEGIN
  IF left(modelo, 2) = 'FM' THEN
    fm := true;
    modelo := substr(modelo, 3);
  END IF;
  FOREACH c IN ARRAY regexp_split_to_array(modelo, '') LOOP
    IF c IN ('.', 'D') THEN
      IF ponto IS NOT NULL THEN
        PERFORM public.ora_falha('ORA-01481: invalid number format model');
      END IF;
      ponto := CASE c WHEN 'D' THEN left(separadores, 1) ELSE '.' END;
    ELSIF c IN ('9', '0') THEN
      IF ponto IS NULL THEN inteira := inteira || c; ELSE fracao := fracao || c; END IF;
    ELSIF c IN (',', 'G') AND ponto IS NULL THEN
      inteira := inteira || CASE c WHEN 'G' THEN substr(separadores, 2, 1) ELSE ',' END;
    ELSIF strpos('$BCEILMNPRSTUVX', c) > 0 THEN
      PERFORM public.ora_falha('ORA-03001: unimplemented feature: the number format model ''' || mascara || '''');
    ELSE
      PERFORM public.ora_falha('ORA-01481: invalid number format model');
    END IF;
  END LOOP;
  digitos := round(abs(valor), length(fracao))::text;
  digitos_inteiros := split_part(digitos, '.', 1);
  digitos_fracao := split_part(digitos, '.', 2);
  vagas := length(regexp_replace(inteira, '[^90]', '', 'g'));
  IF digitos_inteiros = '0' AND (length(fracao) > 0 OR vagas = 0) THEN
    digitos_inteiros := '';
  END IF;
  IF length(digitos_inteiros) > vagas THEN
    RETURN repeat('#', length(inteira) + CASE WHEN ponto IS NULL THEN 0 ELSE 1 END + length(fracao) + 1);
  END IF;
  -- Positions at and right of the first 0 of the model show zeros instead of blanks.
  primeiro_zero := strpos(inteira, '0');
  proximo := length(digitos_inteiros);
  FOR k IN REVERSE length(inteira)..1 LOOP
    c := substr(inteira, k, 1);
    IF c NOT IN ('9', '0') THEN
      texto_inteiro := CASE WHEN proximo > 0 OR (primeiro_zero > 0 AND k > primeiro_zero) THEN c ELSE ' ' END
                       || texto_inteiro;
    ELSIF proximo > 0 THEN
      texto_inteiro := substr(digitos_inteiros, proximo, 1) || texto_inteiro;
      proximo := proximo - 1;
      impresso := true;
    ELSIF primeiro_zero > 0 AND k >= primeiro_zero THEN
      texto_inteiro := '0' || texto_inteiro;
      impresso := true;
    ELSE
      texto_inteiro := ' ' || texto_inteiro;
    END IF;
  END LOOP;
  IF NOT impresso AND length(fracao) = 0 AND texto_inteiro <> '' THEN
    texto_inteiro := left(texto_inteiro, -1) || '0';
  END IF;
  IF fm THEN
    k := length(digitos_fracao);
    WHILE k > 0 AND substr(fracao, k, 1) = '9' AND substr(digitos_fracao, k, 1) = '0' LOOP
      k := k - 1;
    END LOOP;
    digitos_fracao := left(digitos_fracao, k);
  END IF;
  brancos := length(texto_inteiro) - length(ltrim(texto_inteiro, ' '));
  resultado := left(texto_inteiro, brancos) || CASE WHEN valor < 0 AND digitos ~ '[1-9]' THEN '-' ELSE ' ' END
               || substr(texto_inteiro, brancos + 1);
  IF ponto IS NOT NULL AND (NOT fm OR digitos_fracao <> '' OR length(fracao) = 0) THEN
    resultado := resultado || ponto;
  END IF;
  resultado := resultado || digitos_fracao;
  IF fm THEN
    resultado := ltrim(resultado, ' ');
    IF ponto IS NOT NULL AND right(resultado, 1) = ponto THEN
      resultado := left(resultado, -1);
    END IF;
  END IF;
  RETURN resultado;
END $$;
-- A number written as text: spaces around it and a leading + allowed, the decimal character given.
CREATE OR REPLACE FUNCTION public.ora_le_numero(texto text, separador text) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, public AS $$
DECLARE
  t text := btrim(texto, ' ');
BEGIN
  IF left(t, 1) = '+' THEN
    t := substr(t, 2);
  END IF;
  IF separador <> '.' THEN
    IF strpos(t, '.') > 0 THEN
      t := '';
    END IF;
    t := replace(t, separador, '.');
  END IF;
  IF t !~ '^-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$' THEN
    PERFORM public.ora_falha('ORA-01722: invalid number');
  END IF;
  RETURN t::numeric;
END $$;
)sql";

// What the translation calls, and TRUNC and ROUND of a date by a unit Oracle knows.
constexpr const char* kOracleFunctions = R"sql(
-- Without a model a number is written as || writes it, with the session's decimal character, so that TO_NUMBER
-- reads it back.
CREATE OR REPLACE FUNCTION public.ora_to_char(valor numeric) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_text(valor) $$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor double precision) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_char(valor::numeric) $$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT valor $$;
-- Without a model, a date is written by the session's NLS_DATE_FORMAT, Oracle's DD-MON-RR before its NLS procedure.
CREATE OR REPLACE FUNCTION public.ora_to_char(valor timestamp, mascara text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT public.ora_formata_data(valor, COALESCE(mascara, public.ora_pacote('NLS_DATE_FORMAT'), 'DD-MON-RR'),
                                 public.ora_portugues())
$$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor timestamp) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_char(valor, NULL) $$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor numeric, mascara text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN mascara IS NULL THEN public.ora_to_char(valor)
              ELSE public.ora_formata_numero(valor, mascara, public.ora_separadores()) END
$$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor double precision, mascara text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_char(valor::numeric, mascara) $$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor bigint, mascara text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_char(valor::numeric, mascara) $$;
CREATE OR REPLACE FUNCTION public.ora_to_char(valor integer, mascara text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_char(valor::numeric, mascara) $$;
-- Text is a number to a format model.
CREATE OR REPLACE FUNCTION public.ora_to_char(valor text, mascara text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN mascara IS NULL THEN valor
              ELSE public.ora_formata_numero(public.ora_le_numero(valor, '.'), mascara, public.ora_separadores()) END
$$;

-- Text in the form a date is stored in is that date, whatever the model; without a model, the session's
-- NLS_DATE_FORMAT reads it, as TO_CHAR writes it.
CREATE OR REPLACE FUNCTION public.ora_to_date(valor text, mascara text) RETURNS oracle.date LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN valor ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$'
                THEN public.ora_le_data(valor, 'YYYY-MM-DD HH24:MI:SS', false)
              ELSE public.ora_le_data(valor, COALESCE(mascara, public.ora_pacote('NLS_DATE_FORMAT'), 'DD-MON-RR'),
                                      public.ora_portugues()) END
$$;
CREATE OR REPLACE FUNCTION public.ora_to_date(valor text) RETURNS oracle.date LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_date(valor, NULL) $$;
CREATE OR REPLACE FUNCTION public.ora_to_date(valor timestamp, mascara text) RETURNS oracle.date LANGUAGE sql
  IMMUTABLE AS $$ SELECT valor::oracle.date $$;
CREATE OR REPLACE FUNCTION public.ora_to_date(valor timestamp) RETURNS oracle.date LANGUAGE sql IMMUTABLE
  AS $$ SELECT valor::oracle.date $$;

CREATE OR REPLACE FUNCTION public.ora_to_number(valor numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
  AS $$ SELECT valor $$;
CREATE OR REPLACE FUNCTION public.ora_to_number(valor text) RETURNS numeric LANGUAGE sql STABLE
  AS $$ SELECT public.ora_le_numero(valor, left(public.ora_separadores(), 1)) $$;
CREATE OR REPLACE FUNCTION public.ora_to_number(valor text, mascara text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF valor IS NOT NULL THEN
    PERFORM public.ora_falha('ORA-03001: unimplemented feature: TO_NUMBER with a format model');
  END IF;
  RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION public.ora_to_number(valor numeric, mascara text) RETURNS numeric LANGUAGE sql STABLE
  AS $$ SELECT public.ora_to_number(valor::text, mascara) $$;

CREATE OR REPLACE FUNCTION public.ora_unidade_data(unidade text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF unidade IS NULL OR pg_catalog.upper(unidade) = ANY (ARRAY['CC', 'SCC', 'SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY',
      'YY', 'Y', 'IYYY', 'IYY', 'IY', 'I', 'Q', 'MONTH', 'MON', 'MM', 'RM', 'WW', 'IW', 'W', 'DAY', 'DY', 'D', 'DDD', 'DD',
      'J', 'HH', 'HH12', 'HH24', 'MI']) THEN
    RETURN unidade;
  END IF;
  PERFORM public.ora_falha('ORA-01821: date format not recognized');
  RETURN NULL;
END $$;
-- NEXT_DAY by a day's name or abbreviation in the session's language, at the same time of day.
CREATE OR REPLACE FUNCTION public.next_day(valor timestamp, dia text) RETURNS timestamp LANGUAGE plpgsql STABLE STRICT
  SET search_path = pg_catalog, public AS $$
DECLARE
  portugues CONSTANT boolean := public.ora_portugues();
  desejado int;
BEGIN
  SELECT (n.posicao - 1) % 7 + 1 INTO desejado
    FROM unnest(public.ora_nomes(portugues, 'DAY') || public.ora_nomes(portugues, 'DY')) WITH ORDINALITY AS n(nome, posicao)
   WHERE public.ora_maiusculas(n.nome) = public.ora_maiusculas(dia)
   LIMIT 1;
  IF desejado IS NULL THEN
    PERFORM public.ora_falha('ORA-01846: not a valid day of the week');
  END IF;
  RETURN valor + ((desejado - extract(dow FROM valor)::int + 5) % 7 + 1) * interval '1 day';
END $$;
CREATE OR REPLACE FUNCTION public.trunc(valor timestamp, unidade text) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT oracle.trunc(valor, public.ora_unidade_data(unidade)) $$;
CREATE OR REPLACE FUNCTION public.round(valor timestamp, unidade text) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT oracle.round(valor, public.ora_unidade_data(unidade)) $$;
)sql";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Sends the text through PQexec, which runs each statement of a multi-statement string in order
// and returns only one result: the last statement's when all succeed, or that of the first
// statement that fails, where it stops. The unique_ptr frees that result with PQclear when it
// leaves scope, including when the caller ignores it, as the ROLLBACK call does, so no result is
// left allocated on any path. PQclear does nothing for a null pointer, so a null result from
// PQexec is freed without harm.
Result Run(PGconn* connection, const std::string& sql) { return Result(PQexec(connection, sql.c_str()), &PQclear); }

// True only for the two statuses a completed command leaves: PGRES_COMMAND_OK for statements
// without rows (CREATE, COMMENT, COMMIT) and PGRES_TUPLES_OK for a SELECT, even one that returns
// no rows. Every other status counts as failure, an error above all, but also an empty query or a
// COPY state. For the install script only the final result is seen, so true there means the COMMIT
// ran; a failure earlier in the script makes PQexec return that statement's error result instead.
bool Ran(const Result& result) {
  // PQresultStatus reads the status of the single result PQexec returned: for the version check
  // the SELECT's own, for the script the last statement's or the first failure's. A null result,
  // which PQexec gives when libpq cannot allocate one, reads as PGRES_FATAL_ERROR, so it falls
  // into the failure branch like any server error.
  const auto status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The functions' version, kept as the comment of one of them: a database whose functions are older gets them all
// again at its next connection. Raised with every change of the text above.
constexpr const char* kVersion = "formatos Oracle 3";
// The version is kept on ora_formata_data, which kDateFormat creates, and is named with its full
// argument list because to_regprocedure and COMMENT ON FUNCTION both resolve a function by its
// signature. The text must match a function the script creates: COMMENT ON FUNCTION fails on an
// unknown signature, and that failure rolls back the whole script, while to_regprocedure would
// find nothing and every call would try the install again.
constexpr const char* kVersionHolder = "public.ora_formata_data(timestamp, text, boolean)";

}  // namespace

// Brings the database's format functions to kVersion: a match of the stored version returns after
// one query, otherwise the whole script runs and a failure throws. Example: on a new database the
// check gives 'f', the script installs everything and sets the comment, and the next call gets
// 't'. Two sessions checking at once may both get 'f'; the lock holds the second until the first
// commits, and it then replaces every function again with the same text. The session is expected
// outside a transaction, since inside one BEGIN only warns and the script's COMMIT would end the
// caller's transaction too.
void CreateFormatFunctions(PGconn* connection) {
  // to_regprocedure takes the signature as text and gives NULL instead of raising when no such
  // function exists; obj_description of NULL is NULL, and IS NOT DISTINCT FROM treats that NULL as
  // a plain mismatch with kVersion, so the single column is 't' or 'f' and never NULL. Example: a
  // database whose comment reads 'formatos Oracle 2', or whose function has no comment or does not
  // exist, gives 'f' and is reinstalled; one reading 'formatos Oracle 3' gives 't'. Neither
  // constant holds a quote, so joining them into the literals keeps the SQL well formed.
  const Result version = Run(connection, std::string("SELECT obj_description(to_regprocedure('") + kVersionHolder +
                                             "'), 'pg_proc') IS NOT DISTINCT FROM '" + kVersion + "'");
  // A SELECT without FROM yields exactly one row, so row 0, column 0 exists whenever the query
  // ran, and libpq gives a boolean in text form as 't' or 'f'. The order of the two tests matters:
  // PQgetvalue is reached only after Ran has confirmed a tuple result, never on an error result.
  // When the check itself fails, the method returns without installing anything and without
  // throwing, and the result is freed on return.
  if (!Ran(version) || std::string_view(PQgetvalue(version.get(), 0, 0)) == "t") return;
  // One string carries the whole install, BEGIN, the lock, every function, the version comment and
  // COMMIT, so PQexec stops at the first failing statement and nothing of the script is kept
  // unless COMMIT is reached. pg_advisory_xact_lock waits while another session holds the same key
  // and is released by the server at COMMIT or ROLLBACK. The texts are joined in the order of use:
  // with the server's default checking of function bodies, SQL-language bodies are parsed when
  // created, so ora_to_char and ora_to_date must follow ora_formata_data, ora_formata_numero and
  // ora_le_data, and the COMMENT must follow ora_formata_data.
  const Result created = Run(connection, std::string("BEGIN; SELECT pg_advisory_xact_lock(726414);") + kConventions +
                                             kDateFormat + kDateReading + kNumberFormat + kOracleFunctions +
                                             "COMMENT ON FUNCTION " + kVersionHolder + " IS '" + kVersion + "'; COMMIT;");
  // Any status other than success means PQexec stopped at some statement of the script. If that
  // statement came after BEGIN, the session now sits in an aborted transaction that refuses every
  // further command until it ends, which is why the rollback below comes before the error leaves
  // the method. The database keeps the functions and version comment it had before the call, so a
  // later call finds the old version and runs the whole install again.
  if (!Ran(created)) {
    // The reason is read from the failed result, which stays valid until this scope ends.
    // OracleErrorText builds an Oracle text from the server's SQLSTATE and the names it reports,
    // and passes unchanged a message that a server routine raised already in Oracle form, so the
    // exception reads like an Oracle failure rather than a raw PostgreSQL message.
    const std::string reason = OracleErrorText(created.get());
    // Ends the aborted transaction and with it the advisory lock, so the session takes commands
    // again and a session waiting on the lock goes on. Its result is dropped unchecked and freed
    // at once by Run's unique_ptr. When the failure came before BEGIN took effect, the server
    // answers a ROLLBACK outside a transaction with a warning only, so the call changes nothing
    // there.
    Run(connection, "ROLLBACK");
    // The message states that the Oracle format functions could not be created in the database and
    // carries the Oracle text from OracleErrorText in parentheses. Because the rollback ran first,
    // the exception leaves the connection outside any transaction, with the database's functions
    // and version comment as they were before the call.
    throw EDatabaseError("Não foi possível criar as funções de formato Oracle no banco de dados (" + reason + ")");
  }
}

}  // namespace vcl::postgres
